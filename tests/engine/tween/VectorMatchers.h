#pragma once

#include <gmock/gmock.h>

#include "engine/core/Math.h"

namespace tween_testing {

// A vector within `tolerance` (distance) of `expected`.
MATCHER_P2(NearVec, expected, tolerance, "is within " + ::testing::PrintToString(tolerance) + " of the expected vector") {
  return glm::length(arg - expected) < tolerance;
}

}  // namespace tween_testing
