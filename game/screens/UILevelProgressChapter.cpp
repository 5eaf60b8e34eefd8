/*
 * Sets the pictures of the current chapter and of the chapter that opens the next block of ten
 * levels. Activated turns the level number into a table index, finds both pictures through
 * ChapterImage and assigns them. It also runs on each change of the level variable while the
 * component is enabled.
 */
#include "game/screens/UILevelProgressChapter.h"

#include <optional>
#include <string>

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/SceneCodecs.h"
#include "game/core/Log.h"
#include "game/screens/LevelTable.h"

namespace Brenvik {

void UILevelProgressChapter::Describe(engine::TypeBuilder<UILevelProgressChapter>& type) {
  type.RequiredField("_levelsData", &UILevelProgressChapter::_levelsData)
      .RequiredField("_currentLevel", &UILevelProgressChapter::_currentLevel)
      .RequiredField("_currentChapter", &UILevelProgressChapter::_currentChapter)
      .RequiredField("_nextChapter", &UILevelProgressChapter::_nextChapter);
}

// Indexes the table unchecked, so the caller must pass an index inside it and a non-null
// _levelsData.
engine::ui::Sprite* UILevelProgressChapter::ChapterImage(int index) const {
  const UIChapterConfig* chapter = _levelsData->levels[static_cast<std::size_t>(index)].chapter;
  if (chapter == nullptr || chapter->chapterImage == nullptr) {
    Systems::Utility::Log::Warning("UILevelProgressChapter on \"" + Owner().Name() + "\": level table entry " +
                                   std::to_string(index) + " has no chapter picture; it is not shown");
    return nullptr;
  }
  return chapter->chapterImage;
}

// The level may change while the screen is open: Continue brings the home page back before the
// level handler has moved on to the next level.
void UILevelProgressChapter::OnEnable() {
  if (_currentLevel != nullptr) _currentLevel->onValueChanged.Add(this, &UILevelProgressChapter::Activated);
}

void UILevelProgressChapter::OnDisable() {
  if (_currentLevel != nullptr) _currentLevel->onValueChanged.Remove(this, &UILevelProgressChapter::Activated);
}

void UILevelProgressChapter::Activated() {
  const int level = _currentLevel != nullptr ? _currentLevel->Value() : 0;
  const std::optional<int> index =
      TableIndexFor(_levelsData, level, "UILevelProgressChapter on \"" + Owner().Name() + "\"");
  // Without a table index both images keep the sprites they have.
  if (!index) return;
  engine::ui::Sprite* current = ChapterImage(*index);
  // First index of the following block: 23 gives 10 * (33 / 10) = 30, and 20 gives 30 as well.
  const int next = _LevelsPerLine * ((*index + _LevelsPerLine) / _LevelsPerLine);
  const bool nextExists = next < static_cast<int>(_levelsData->levels.size());
  // With 25 entries, index 23 looks for 30, which is past the end, so the current picture is used
  // twice. An entry that exists but has no picture gives null instead, and the second image is
  // then left unchanged.
  engine::ui::Sprite* following = nextExists ? ChapterImage(next) : current;
  if (engine::ui::Image* image = _currentChapter.Get(); image != nullptr && current != nullptr)
    image->SetSprite(current);
  if (engine::ui::Image* image = _nextChapter.Get(); image != nullptr && following != nullptr)
    image->SetSprite(following);
}

IRONCOURSE_TYPE(UILevelProgressChapter, Systems::UI::UIBehaviour_Component);

}  // namespace Brenvik
