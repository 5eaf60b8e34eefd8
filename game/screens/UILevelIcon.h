#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/Variables.h"
#include "game/level/LevelsData.h"
#include "game/screens/LevelButtonState.h"
#include "game/ui/UIBehaviour_Component.h"

namespace Brenvik {

// One icon of the level map's row of ten: the level `_index` of the current block of ten levels,
// drawn by activating the variant of `buttonObjects` whose state in `buttonStates` it is in
// (completed, current, next, or boss for a level that ends with one). On the win screen the level
// just won counts as completed and the next one as current. `_label`, when set, shows the level's
// number as the player counts (from 1).
class UILevelIcon final : public Systems::UI::UIBehaviour_Component {
 public:
  static constexpr int _LevelsPerLine = 10;

  static void Describe(engine::TypeBuilder<UILevelIcon>& type);

  void OnEnable() override;
  void OnDisable() override;
  void Activated() override;

  // The level this icon stands for, and how it is drawn, at level number `currentLevel`.
  int LevelNumber(int currentLevel) const;
  LevelButtonState StateFor(int currentLevel) const;

  std::vector<LevelButtonState> buttonStates;
  std::vector<engine::Ref<engine::SceneObject>> buttonObjects;

 private:
  LevelsData* _levelsData = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _levelVariable = nullptr;
  int _index = 0;
  bool _winScreen = false;
  engine::Ref<engine::ui::Text> _label;
};

}  // namespace Brenvik
