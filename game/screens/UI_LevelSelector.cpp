/*
 * Builds a button for each entry of the level table once, in Awake, and turns a click into a level
 * change. The entry's index travels from the loop through the click callback to LoadLevel, which
 * also can be called by name through its registration.
 */
#include "game/screens/UI_LevelSelector.h"

#include <string>

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Log.h"

namespace Brenvik {

void UI_LevelSelector::Describe(engine::TypeBuilder<UI_LevelSelector>& type) {
  type.RequiredField("_currentLevel", &UI_LevelSelector::_currentLevel)
      .RequiredField("_onRestart", &UI_LevelSelector::_onRestart)
      .Field("_characterCamera", &UI_LevelSelector::_characterCamera)
      .RequiredField("_levelButtonTemplate", &UI_LevelSelector::_levelButtonTemplate)
      .RequiredField("_levelsData", &UI_LevelSelector::_levelsData)
      .Method("LoadLevel", &UI_LevelSelector::LoadLevel);
}

void UI_LevelSelector::Awake() {
  if (_levelButtonTemplate == nullptr || _levelsData == nullptr) return;
  for (std::size_t i = 0; i < _levelsData->levels.size(); ++i) {
    engine::SceneObject& copy = engine::Instantiate(*_levelButtonTemplate, &GetTransform());
    // The child count is checked first because the label is looked up under the first child; a
    // template without one gets a warning but still a working button.
    engine::ui::Text* label =
        copy.ChildCount() > 0 ? copy.Child(0).GetComponentInChildren<engine::ui::Text>(true) : nullptr;
    if (label != nullptr) {
      label->SetText(std::to_string(i + 1));
    } else {
      Systems::Utility::Log::Warning("UI_LevelSelector on \"" + Owner().Name() +
                                     "\": its level button has no text on its first child");
    }
    // The copies are children of this object: their lists cannot outlive it.
    if (auto* button = copy.GetComponentInChildren<engine::ui::Button>(true)) {
      // Levels count from 0 and labels from 1, so the button showing "3" calls LoadLevel(2). The
      // callback copies the number, as the loop variable is gone by the time of a click.
      const int level = static_cast<int>(i);
      button->onClick.AddListener(engine::Callback<>::Function([this, level] { LoadLevel(level); }));
    }
  }
}

void UI_LevelSelector::LoadLevel(int level) {
  // The level is written before the restart event, so listeners of the restart read the new one.
  if (_currentLevel != nullptr) _currentLevel->SetValue(level);
  if (_onRestart != nullptr) _onRestart->Invoke();
  if (_characterCamera) _characterCamera->SetActive(false);
}

IRONCOURSE_TYPE(UI_LevelSelector, engine::Component);

}  // namespace Brenvik
