/*
 * Lists a state's fields for the type builder, each under its member's own name, with the tracks
 * and events as lists.
 */
#include "engine/anim/AnimatorState.h"

#include "engine/core/Codec.h"

namespace engine {

void AnimatorState::Describe(TypeBuilder<AnimatorState>& type) {
  type.Field("name", &AnimatorState::name)
      .Field("length", &AnimatorState::length)
      .Field("loop", &AnimatorState::loop)
      .Field("speed", &AnimatorState::speed)
      .Field("tracks", &AnimatorState::tracks)
      .Field("events", &AnimatorState::events);
}

}  // namespace engine
