/*
 * Draws one icon of the level map from the current level number. Activated reads the level
 * variable, has StateFor compare the icon's own level with it, and switches the matching variant
 * objects on and the others off. While enabled, the icon also listens to the level variable, so a
 * change runs the same redraw.
 */
#include "game/screens/UILevelIcon.h"

#include <algorithm>
#include <string>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/scene/SceneCodecs.h"
#include "game/core/Log.h"
#include "game/screens/LevelTable.h"

namespace Brenvik {

void UILevelIcon::Describe(engine::TypeBuilder<UILevelIcon>& type) {
  type.RequiredField("_levelsData", &UILevelIcon::_levelsData)
      .RequiredField("_levelVariable", &UILevelIcon::_levelVariable)
      .Field("_index", &UILevelIcon::_index)
      .Field("_winScreen", &UILevelIcon::_winScreen)
      .Field("buttonStates", &UILevelIcon::buttonStates)
      .Field("buttonObjects", &UILevelIcon::buttonObjects)
      .Field("_label", &UILevelIcon::_label);
}

// A negative level number counts as level 0.
int UILevelIcon::LevelNumber(int currentLevel) const {
  // Integer division picks the block of ten: at level 23 an icon with _index 4 stands for 4 + 10 *
  // 2 = 24.
  return _index + _LevelsPerLine * (std::max(currentLevel, 0) / _LevelsPerLine);
}

LevelButtonState UILevelIcon::StateFor(int currentLevel) const {
  const int level = LevelNumber(currentLevel);
  // On the win screen the marker is one ahead: at level 23, icon 23 is Completed and icon 24 is
  // Current.
  const int marker = std::max(currentLevel, 0) + (_winScreen ? 1 : 0);
  if (level == marker) return LevelButtonState::Current;
  if (level < marker) return LevelButtonState::Completed;
  // The table is consulted just for levels past the marker, so a boss level that is current or
  // completed gets no Boss state. Without an entry the icon falls back to Next.
  const Level* entry = TableEntryFor(_levelsData, level, "UILevelIcon on \"" + Owner().Name() + "\"");
  return entry != nullptr && entry->hasLevelBoss ? LevelButtonState::Boss : LevelButtonState::Next;
}

// The level may change while the screen is open: Continue brings the home page back before the
// level handler has moved on to the next level.
void UILevelIcon::OnEnable() {
  if (_levelVariable != nullptr) _levelVariable->onValueChanged.Add(this, &UILevelIcon::Activated);
}

void UILevelIcon::OnDisable() {
  if (_levelVariable != nullptr) _levelVariable->onValueChanged.Remove(this, &UILevelIcon::Activated);
}

void UILevelIcon::Activated() {
  const int currentLevel = _levelVariable != nullptr ? _levelVariable->Value() : 0;
  const LevelButtonState state = StateFor(currentLevel);
  if (buttonStates.size() != buttonObjects.size()) {
    Systems::Utility::Log::Warning("UILevelIcon on \"" + Owner().Name() + "\": " + std::to_string(buttonStates.size()) +
                                   " button states but " + std::to_string(buttonObjects.size()) +
                                   " button objects; the extra ones are left");
  }
  const std::size_t variants = std::min(buttonStates.size(), buttonObjects.size());
  for (std::size_t i = 0; i < variants; ++i) {
    if (buttonObjects[i]) buttonObjects[i]->SetActive(buttonStates[i] == state);
  }
  // Levels count from 0 inside, hence the 1 added for the player.
  if (engine::ui::Text* label = _label.Get()) label->SetText(std::to_string(LevelNumber(currentLevel) + 1));
}

IRONCOURSE_TYPE(UILevelIcon, Systems::UI::UIBehaviour_Component);

}  // namespace Brenvik
