/*
 * Lists the data fields of transitions and their conditions. The index members are left out, since
 * they are resolved when the controller loads and do not come from the data.
 */
#include "engine/anim/AnimatorTransition.h"

namespace engine {

void AnimatorCondition::Describe(TypeBuilder<AnimatorCondition>& type) {
  type.Field("parameter", &AnimatorCondition::parameter)
      .Field("mode", &AnimatorCondition::mode)
      .Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& type) {
  type.Field("from", &AnimatorTransition::from)
      .Field("to", &AnimatorTransition::to)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("exitTime", &AnimatorTransition::exitTime);
}

}  // namespace engine
