/*
 * Plays a crew member's entry when the gameplay start event is raised. The component listens while
 * enabled, and the handler hands the hop to CrewMoves and sets the animator's flag in the same
 * call, so both begin together.
 */
#include "game/player/PlayerStartAnimation.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/tween/Tweens.h"
#include "game/core/ChannelPairing.h"
#include "game/player/CrewMoves.h"

namespace Brenvik {

void PlayerStartAnimation::Describe(engine::TypeBuilder<PlayerStartAnimation>& type) {
  type.Field("_gameplayPosition", &PlayerStartAnimation::_gameplayPosition)
      .Field("_animationDuration", &PlayerStartAnimation::_animationDuration)
      .RequiredField("_onGameplayStart", &PlayerStartAnimation::_onGameplayStart);
}

void PlayerStartAnimation::Awake() { animator_ = GetComponent<engine::Animator>(); }

void PlayerStartAnimation::OnEnable() {
  // OnDisable makes the same call with false; the event, object and method must match for the
  // listener to be taken off.
  Systems::Core::Events::Pair(true, _onGameplayStart, this, &PlayerStartAnimation::OnGameplayStart);
}

void PlayerStartAnimation::OnDisable() {
  Systems::Core::Events::Pair(false, _onGameplayStart, this, &PlayerStartAnimation::OnGameplayStart);
}

void PlayerStartAnimation::OnGameplayStart() {
  CrewMoves::HopInto(GetTransform(), _gameplayPosition, _animationDuration);
  // The animator is optional: without one the hop still plays.
  if (animator_) animator_->SetBool("levelStart", true);
}

IRONCOURSE_TYPE(PlayerStartAnimation, engine::Component);

}  // namespace Brenvik
