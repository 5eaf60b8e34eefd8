/*
 * Lists a parameter's fields for the type builder, with `defaultValue` under the key "default".
 */
#include "engine/anim/AnimatorParameter.h"

namespace engine {

void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& type) {
  type.Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type)
      .Field("default", &AnimatorParameter::defaultValue);
}

}  // namespace engine
