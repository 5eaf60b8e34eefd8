#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/Variables.h"
#include "game/level/LevelsData.h"
#include "game/ui/UIBehaviour_Component.h"

namespace Brenvik {

// The level map's two chapter pictures: the chapter of the level being played and the chapter of
// the next block of ten levels (the same picture again when the table has no such block).
class UILevelProgressChapter final : public Systems::UI::UIBehaviour_Component {
 public:
  static constexpr int _LevelsPerLine = 10;

  static void Describe(engine::TypeBuilder<UILevelProgressChapter>& type);

  void OnEnable() override;
  void OnDisable() override;
  void Activated() override;

 private:
  // The picture of the table's entry `index`; null, with a warning, when it has no chapter.
  engine::ui::Sprite* ChapterImage(int index) const;

  LevelsData* _levelsData = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _currentLevel = nullptr;
  engine::Ref<engine::ui::Image> _currentChapter;
  engine::Ref<engine::ui::Image> _nextChapter;
};

}  // namespace Brenvik
