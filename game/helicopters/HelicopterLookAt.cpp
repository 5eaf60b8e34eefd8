#include "game/helicopters/HelicopterLookAt.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {
namespace {

constexpr float kTurnDuration = 0.5f;

}  // namespace

void HelicopterLookAt::Describe(engine::TypeBuilder<HelicopterLookAt>& /*type*/) {}

void HelicopterLookAt::Activate(engine::Transform& target) {
  // A tank on its way out is not faced.
  if (target.Owner().IsDestroying()) return;
  engine::Tweens::LookAt(GetTransform(), target.Position(), kTurnDuration).SetLink(target.Owner());
}

IRONCOURSE_TYPE(HelicopterLookAt, engine::Component);

}  // namespace Brenvik
