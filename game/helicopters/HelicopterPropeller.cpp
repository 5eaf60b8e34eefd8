/*
 * Start sets up a single rotation tween whose loops add up, each going on from the last angle,
 * with linear easing so the speed stays even from turn to turn.
 */
#include "game/helicopters/HelicopterPropeller.h"

#include "engine/core/Codec.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {

void HelicopterPropeller::Describe(engine::TypeBuilder<HelicopterPropeller>& type) {
  type.Field("_duration", &HelicopterPropeller::_duration);
}

void HelicopterPropeller::Start() {
  engine::Tweens::AddLocalRotation(GetTransform(), engine::Vec3(0.0f, 360.0f, 0.0f), _duration)
      .SetEase(engine::Ease::Linear)
      .SetLoops(engine::Tween::kEndless, engine::LoopType::Incremental);
}

IRONCOURSE_TYPE(HelicopterPropeller, engine::Component);

}  // namespace Brenvik
