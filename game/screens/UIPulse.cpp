/*
 * Runs an endless scale pulse while enabled, holding the tween in pulse_ so that OnDisable can end
 * it.
 */
#include "game/screens/UIPulse.h"

#include "engine/core/Codec.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {

void UIPulse::Describe(engine::TypeBuilder<UIPulse>& type) {
  type.Field("_scale", &UIPulse::_scale).Field("_period", &UIPulse::_period);
}

void UIPulse::OnEnable() {
  GetTransform().SetLocalScale(engine::Vec3(1.0f));
  // Each leg takes half of _period, so growing and shrinking back together last one period.
  pulse_ = engine::Tweens::Scale(GetTransform(), engine::Vec3(_scale, _scale, 1.0f), _period * 0.5f)
               .SetEase(engine::Ease::InOutSine)
               .SetLoops(engine::Tween::kEndless, engine::LoopType::Yoyo);
}

void UIPulse::OnDisable() {
  // Killed before the reset, so the tween cannot overwrite the restored scale.
  pulse_.Kill();
  GetTransform().SetLocalScale(engine::Vec3(1.0f));
}

IRONCOURSE_TYPE(UIPulse, engine::Component);

}  // namespace Brenvik
