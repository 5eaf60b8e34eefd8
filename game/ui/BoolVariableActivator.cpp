/*
 * Switches two lists of scene objects from one boolean variable, the second list opposite to the
 * first. Apply runs on enable and on each change, then schedules ReapplyScreenState, which
 * activates the surrounding screen's state again after a delay.
 */
#include "game/ui/BoolVariableActivator.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "game/ui/UIBehaviour.h"
#include "game/ui/UIState.h"
#include "game/ui/UISystem.h"

namespace Brenvik::Systems::Utility {
namespace {

void SetAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
  for (const engine::Ref<engine::SceneObject>& object : objects) {
    // Empty references in the list are skipped.
    if (object) object->SetActive(active);
  }
}

}  // namespace

void BoolVariableActivator::Describe(engine::TypeBuilder<BoolVariableActivator>& type) {
  type.RequiredField("_variable", &BoolVariableActivator::_variable)
      .Field("_activeObjects", &BoolVariableActivator::_activeObjects)
      .Field("_inactiveObjects", &BoolVariableActivator::_inactiveObjects);
}

void BoolVariableActivator::OnEnable() {
  if (_variable == nullptr) return;
  // Applied once by hand, since the subscription alone would leave the objects as they were until
  // the next change.
  Apply();
  _variable->onValueChanged.Add(this, &BoolVariableActivator::Apply);
}

void BoolVariableActivator::OnDisable() {
  if (_variable != nullptr) _variable->onValueChanged.Remove(this, &BoolVariableActivator::Apply);
}

void BoolVariableActivator::Apply() {
  const bool value = _variable->Value();
  SetAllActive(_activeObjects, value);
  // Runs second, so an object in both lists ends up with the inverted value.
  SetAllActive(_inactiveObjects, !value);
  engine::Scheduler::CallDelayed(
      kReapplyDelay, [this] { ReapplyScreenState(); }, this);
}

void BoolVariableActivator::ReapplyScreenState() {
  const UI::UIBehaviour* screen = GetComponentInParent<UI::UIBehaviour>();
  UI::UIState* state = screen != nullptr ? screen->CurrentActiveState() : nullptr;
  // The screen may have moved on during the delay, so only a state that its system still holds as
  // current is activated again.
  if (state == nullptr || state->System() == nullptr || state->System()->CurrentState() != state) return;
  state->Activate();
}

IRONCOURSE_TYPE(BoolVariableActivator, engine::Component);

}  // namespace Brenvik::Systems::Utility
