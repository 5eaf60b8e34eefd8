#pragma once

#include <string>

#include "engine/core/Enum.h"

namespace engine {

// Bool and Trigger hold true or false; a trigger goes back to false when a transition uses it.
enum class AnimatorParameterType { Bool, Int, Float, Trigger };
IRONCOURSE_ENUM(AnimatorParameterType, Bool, Int, Float, Trigger)

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0.0f;  // "default" in data; for Bool and Trigger, non-zero is true

  static void Describe(TypeBuilder<AnimatorParameter>& type);
};

}  // namespace engine
