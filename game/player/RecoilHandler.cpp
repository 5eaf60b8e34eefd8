/*
 * Plays a two-part kick, out by a relative move and back by an absolute one, with _move holding
 * whichever part is running.
 */
#include "game/player/RecoilHandler.h"

#include "engine/core/Codec.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {

void RecoilHandler::Describe(engine::TypeBuilder<RecoilHandler>& type) {
  type.Field("_distance", &RecoilHandler::_distance).Field("_speed", &RecoilHandler::_speed);
  type.Method("PlayRecoil", &RecoilHandler::PlayRecoil);
}

void RecoilHandler::Awake() { _initialPos = GetTransform().LocalPosition().z; }

void RecoilHandler::OnDestroy() { _move.Kill(); }

void RecoilHandler::PlayRecoil() {
  // A relative kick begun mid-way would start from the displaced position and carry the part too
  // far.
  if (_move.IsPlaying()) return;
  _move = engine::Tweens::LocalMoveAxis(GetTransform(), engine::Axis::Z, _distance, _speed)
              .SetRelative()
              .SetLink(*this)
              .OnComplete([this] {
                // Returning to the z stored in Awake keeps kicks from adding up: from 1 with a
                // distance of -0.5, the part goes to 0.5 and back to 1.
                _move = engine::Tweens::LocalMoveAxis(GetTransform(), engine::Axis::Z, _initialPos, _speed);
              });
}

IRONCOURSE_TYPE(RecoilHandler, engine::Component);

}  // namespace Brenvik
