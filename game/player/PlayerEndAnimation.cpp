/*
 * Runs the end of a won level as a chain of timed steps. OnLevelComplete shows the figure, sets
 * the scale and schedules Celebrate, which starts the hop and the animation and schedules the
 * event that ends the level. `won_` lets this chain start once and is not reset here, while the
 * zoom event can still hide the figure at any time.
 */
#include "game/player/PlayerEndAnimation.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "game/core/ChannelPairing.h"
#include "game/player/CrewMoves.h"

namespace Brenvik {

void PlayerEndAnimation::Describe(engine::TypeBuilder<PlayerEndAnimation>& type) {
  type.RequiredField("_mesh", &PlayerEndAnimation::_mesh)
      .RequiredField("_onLevelComplete", &PlayerEndAnimation::_onLevelComplete)
      .RequiredField("_onZoomIn", &PlayerEndAnimation::_onZoomIn)
      .RequiredField("_onLevelEnd", &PlayerEndAnimation::_onLevelEnd)
      .Field("_startDelay", &PlayerEndAnimation::_startDelay)
      .Field("_levelEndDelay", &PlayerEndAnimation::_levelEndDelay)
      .Field("_animationDuration", &PlayerEndAnimation::_animationDuration)
      .Field("_jumpDelay", &PlayerEndAnimation::_jumpDelay)
      .Field("_levelCompleteJump", &PlayerEndAnimation::_levelCompleteJump)
      .Field("_finalScale", &PlayerEndAnimation::_finalScale);
}

void PlayerEndAnimation::Awake() { animator_ = GetComponent<engine::Animator>(); }

void PlayerEndAnimation::OnEnable() { Listen(true); }

void PlayerEndAnimation::OnDisable() { Listen(false); }

void PlayerEndAnimation::Listen(bool join) {
  using Systems::Core::Events::Pair;
  Pair(join, _onLevelComplete, this, &PlayerEndAnimation::OnLevelComplete);
  Pair(join, _onZoomIn, this, &PlayerEndAnimation::HideSoldier);
}

void PlayerEndAnimation::HideSoldier() {
  if (_mesh) _mesh->SetActive(false);
}

void PlayerEndAnimation::OnLevelComplete() {
  // Showing and scaling come before the `won_` test, so a repeated event does them again but
  // schedules nothing.
  if (_mesh) _mesh->SetActive(true);
  GetTransform().SetLocalScale(_finalScale);
  if (won_) return;
  // Set here and not in Celebrate, so that a second event during `_startDelay` is turned away too.
  won_ = true;
  engine::Scheduler::CallDelayed(
      _startDelay, [this] { Celebrate(); }, Owner());
}

void PlayerEndAnimation::Celebrate() {
  engine::Transform& transform = GetTransform();
  // The turn waits for the hop to complete. With `_startDelay` 1, `_jumpDelay` 0.5 and
  // `_animationDuration` 1, the hop begins 1.5 s after the level is complete and the turn at 2.5
  // s.
  CrewMoves::HopBy(transform, _levelCompleteJump, _animationDuration).SetDelay(_jumpDelay).OnComplete([&transform] {
    // Relative, so the 45 degrees add to the present heading: a tank at 90 ends at 135.
    engine::Tweens::LocalRotate(transform, engine::Vec3(0.0f, 45.0f, 0.0f), CrewMoves::kTurnDuration).SetRelative();
  });
  if (animator_) animator_->SetBool("levelComplete", true);
  // The delay below counts from this call and not from the end of the hop, so a short
  // `_levelEndDelay` ends the level while the tank is still moving. The callback holds a copy of
  // the event pointer and needs nothing from this component.
  Systems::Core::Events::BoolEvent* levelEnd = _onLevelEnd;
  engine::Scheduler::CallDelayed(
      _levelEndDelay,
      [levelEnd] {
        if (levelEnd != nullptr) levelEnd->Invoke(true);
      },
      Owner());
}

IRONCOURSE_TYPE(PlayerEndAnimation, engine::Component);

}  // namespace Brenvik
