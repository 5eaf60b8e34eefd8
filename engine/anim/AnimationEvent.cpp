/*
 * Registers the five fields of an animation event with the type builder, each under the same name
 * as its member.
 */
#include "engine/anim/AnimationEvent.h"

#include "engine/core/Codec.h"

namespace engine {

void AnimationEvent::Describe(TypeBuilder<AnimationEvent>& type) {
  type.Field("time", &AnimationEvent::time)
      .Field("function", &AnimationEvent::function)
      .Field("floatParameter", &AnimationEvent::floatParameter)
      .Field("intParameter", &AnimationEvent::intParameter)
      .Field("stringParameter", &AnimationEvent::stringParameter);
}

}  // namespace engine
