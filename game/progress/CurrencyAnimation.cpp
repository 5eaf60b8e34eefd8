#include "game/progress/CurrencyAnimation.h"

#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"

namespace Brenvik {

void CurrencyAnimation::Describe(engine::TypeBuilder<CurrencyAnimation>& type) {
  type.RequiredField("_particleSystem", &CurrencyAnimation::_particleSystem)
      .RequiredField("forceField", &CurrencyAnimation::forceField);
}

void CurrencyAnimation::Activated() {
  if (forceField) forceField->SetActive(false);
  engine::ParticleSystem* effect = _particleSystem.Get();
  if (effect == nullptr) return;
  engine::SceneObject& effectObject = effect->Owner();
  effectObject.SetActive(false);
  effectObject.SetActive(true);
  // Tied to the effect: a screen torn down within the second must not reach a stale field.
  engine::Scheduler::CallDelayed(
      kForceFieldDelay,
      [field = forceField] {
        if (field) field->SetActive(true);
      },
      effectObject);
}

IRONCOURSE_TYPE(CurrencyAnimation, Systems::UI::UIBehaviour_Component);

}  // namespace Brenvik
