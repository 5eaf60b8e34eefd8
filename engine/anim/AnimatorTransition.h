#pragma once

#include <string>
#include <vector>

#include "engine/core/Enum.h"

namespace engine {

// If / IfNot test a Bool or a Trigger; Greater / Less a Float or an Int; Equals / NotEqual an Int.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
IRONCOURSE_ENUM(ConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
  int parameterIndex = -1;  // resolved when the controller loads

  static void Describe(TypeBuilder<AnimatorCondition>& type);
};

// A switch from one state (or from any state: "Any State") to another, taken at once when all
// its conditions hold and, with an exit time, once the state has played that many lengths
// (1: to its end). It needs conditions, an exit time or both.
struct AnimatorTransition {
  static constexpr const char* kAnyState = "Any State";

  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float exitTime = -1.0f;  // negative: none
  int fromIndex = -1;      // resolved when the controller loads; -1: any state
  int toIndex = -1;

  bool HasExitTime() const { return exitTime >= 0.0f; }

  static void Describe(TypeBuilder<AnimatorTransition>& type);
};

}  // namespace engine
