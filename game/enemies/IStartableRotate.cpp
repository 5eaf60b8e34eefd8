/*
 * Starts one local rotation tween when activated and ignores the transform it is handed, so the
 * turn depends only on the two fields read from data.
 */
#include "game/enemies/IStartableRotate.h"

#include "engine/core/Codec.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {

void IStartableRotate::Describe(engine::TypeBuilder<IStartableRotate>& type) {
  type.Field("_finalRotation", &IStartableRotate::_finalRotation).Field("_duration", &IStartableRotate::_duration);
}

void IStartableRotate::Activate(engine::Transform& /*t*/) {
  engine::Tweens::LocalRotate(GetTransform(), _finalRotation, _duration);
}

IRONCOURSE_TYPE(IStartableRotate, engine::Component);

}  // namespace Brenvik
