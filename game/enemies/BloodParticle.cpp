#include "game/enemies/BloodParticle.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/ObjectLifetime.h"

namespace Brenvik {

void BloodParticle::Describe(engine::TypeBuilder<BloodParticle>& type) {
  type.RequiredField("_isBloodActivated", &BloodParticle::_isBloodActivated);
}

void BloodParticle::OnEnable() {
  if (_isBloodActivated == nullptr || _isBloodActivated->Value()) return;
  engine::Destroy(&Owner());
  // Destruction waits for the end of the frame; switched off, the effect is not drawn meanwhile.
  Owner().SetActive(false);
}

IRONCOURSE_TYPE(BloodParticle, engine::Component);

}  // namespace Brenvik
