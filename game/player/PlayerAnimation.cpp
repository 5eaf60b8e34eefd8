/*
 * Plays "HandRise" on the Animator that Awake looks up on the same object, each time the event
 * joined in OnEnable and left in OnDisable is raised; without an Animator the event has no effect.
 */
#include "game/player/PlayerAnimation.h"

#include "engine/assets/AssetCodecs.h"
#include "game/core/ChannelPairing.h"

namespace Brenvik {

void PlayerAnimation::Describe(engine::TypeBuilder<PlayerAnimation>& type) {
  type.RequiredField("_onPlatformClear", &PlayerAnimation::_onPlatformClear);
}

void PlayerAnimation::Awake() { animator_ = GetComponent<engine::Animator>(); }

void PlayerAnimation::OnEnable() {
  Systems::Core::Events::Pair(true, _onPlatformClear, this, &PlayerAnimation::OnPlatformClear);
}

void PlayerAnimation::OnDisable() {
  Systems::Core::Events::Pair(false, _onPlatformClear, this, &PlayerAnimation::OnPlatformClear);
}

void PlayerAnimation::OnPlatformClear() {
  if (animator_) animator_->Play("HandRise");
}

IRONCOURSE_TYPE(PlayerAnimation, engine::Component);

}  // namespace Brenvik
