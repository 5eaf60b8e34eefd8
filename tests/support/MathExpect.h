/*
 * Compares two- and three-component vectors for googletest, each component on its own against an
 * absolute tolerance, and puts both vectors into the failure message.
 */
#pragma once

#include <sstream>

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace testing_support {

// EXPECT_TRUE(VecNear(actual, expected)) << "why";
inline testing::AssertionResult VecNear(const engine::Vec3& actual, const engine::Vec3& expected,
                                        float tolerance = 1e-4f) {
  // The difference must be strictly below the tolerance: at the default, components 0.00005 apart
  // pass and 0.0002 apart fail. A tolerance of 0 fails even equal vectors, and so does a NaN
  // component.
  if (glm::all(glm::epsilonEqual(actual, expected, tolerance))) return testing::AssertionSuccess();
  std::ostringstream text;
  text << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", " << expected.y
       << ", " << expected.z << ")";
  return testing::AssertionFailure() << text.str();
}

inline testing::AssertionResult VecNear(const engine::Vec2& actual, const engine::Vec2& expected,
                                        float tolerance = 1e-4f) {
  if (glm::all(glm::epsilonEqual(actual, expected, tolerance))) return testing::AssertionSuccess();
  std::ostringstream text;
  text << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
  return testing::AssertionFailure() << text.str();
}

}  // namespace testing_support
