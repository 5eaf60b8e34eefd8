#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/Variables.h"

namespace Brenvik::Systems::Utility {

// Shows and hides objects inside a screen by a bool variable: `_activeObjects` are active while
// it is true, `_inactiveObjects` while it is false (an object in both follows the second rule).
// It applies when enabled and on every change, and 0.01 s later activates its screen's state
// again so that what was just switched on hears the screen's state — only while that state is
// still the current one, so a pop-up covering the screen stays open.
class BoolVariableActivator : public engine::Component {
 public:
  static constexpr float kReapplyDelay = 0.01f;

  static void Describe(engine::TypeBuilder<BoolVariableActivator>& type);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();
  void ReapplyScreenState();

  Core::ReactiveVariables::BoolVariable* _variable = nullptr;
  std::vector<engine::Ref<engine::SceneObject>> _activeObjects;
  std::vector<engine::Ref<engine::SceneObject>> _inactiveObjects;
};

}  // namespace Brenvik::Systems::Utility
