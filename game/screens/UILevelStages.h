#pragma once

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/level/LevelsData.h"

namespace Brenvik {

// The HUD's row of stage dots: one per platform with enemies of the level being played, the last
// one marked when the level ends with a boss; each cleared platform (and the completed level)
// colours one more dot. Rebuilt when enabled and at every SystemInit.
class UILevelStages final : public engine::Component {
 public:
  // The child of a dot that marks the boss stage.
  static constexpr std::size_t kBossMarkerChild = 1;

  static void Describe(engine::TypeBuilder<UILevelStages>& type);

  void OnEnable() override;
  void OnDisable() override;

  void Setup();
  void OnPlatformClear();

  const std::vector<engine::Ref<engine::ui::Image>>& Stages() const { return _stages; }

 private:
  void Clear();
  void MarkBossStage();

  Systems::Core::Events::SimpleEvent* _onPlatformClear = nullptr;
  Systems::Core::Events::SimpleEvent* _onLevelComplete = nullptr;
  Systems::Core::Events::SimpleEvent* _onSystemInit = nullptr;
  engine::Color _completeColor = engine::Color::White();
  engine::Color _nextColor = engine::Color::White();
  LevelsData* _levelsData = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _currentLevel = nullptr;
  const engine::Template* _uiStageTemplate = nullptr;

  int _currentProgress = 0;
  std::vector<engine::Ref<engine::ui::Image>> _stages;
};

}  // namespace Brenvik
