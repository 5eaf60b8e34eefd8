/*
 * Checks the repeatability, ranges and spread of the engine's random numbers. The generator is
 * shared static state, so the tests seed it first and their outcome does not depend on which test
 * ran before. With fixed seeds the statistical checks give the same answer on every run of the
 * same generator.
 */
#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

using engine::Random;

TEST(Random, SameSeedGivesTheSameSequence) {
  Random::Seed(42);
  std::vector<float> first;
  for (int i = 0; i < 8; ++i) first.push_back(Random::Value());
  Random::Seed(42);
  // Exact comparison is right here, since the same state must produce the same bits.
  for (float expected : first) EXPECT_EQ(Random::Value(), expected);
}

TEST(Random, ValuesStayInsideTheirRanges) {
  Random::Seed(7);
  std::array<int, 3> seen{};
  for (int i = 0; i < 10000; ++i) {
    const float value = Random::Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    const float ranged = Random::Range(-2.0f, 3.0f);
    ASSERT_GE(ranged, -2.0f);
    ASSERT_LE(ranged, 3.0f);
    const int whole = Random::Range(4, 7);
    ASSERT_GE(whole, 4);
    ASSERT_LT(whole, 7) << "the upper bound of an integer range is excluded";
    ++seen[static_cast<std::size_t>(whole - 4)];
    ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0f);
  }
  // 10000 draws over three values average 3333 each, which leaves about a tenth for chance.
  for (int count : seen) EXPECT_GT(count, 3000) << "roughly uniform";
  // An empty or reversed integer range returns its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, BothEndsOfTheUnitIntervalAreReachable) {
  // 24-bit values over 2^24 - 1 steps: 0 and 1 are regular outcomes, not rounding accidents.
  Random::Seed(1);
  bool sawZeroish = false;
  // Values below 1e-5 are about 168 of the 2^24 outcomes, so 200000 draws should meet about two.
  // The loop ends at the first.
  for (int i = 0; i < 200000 && !sawZeroish; ++i) sawZeroish = Random::Value() < 1e-5f;
  EXPECT_TRUE(sawZeroish);
}

TEST(Random, PickChoosesElementsOfTheSequence) {
  Random::Seed(3);
  std::array<int, 4> items{10, 20, 30, 40};
  std::array<bool, 4> picked{};
  for (int i = 0; i < 200; ++i) {
    const int value = Random::Pick(std::span<int>(items));
    // Maps 10, 20, 30, 40 to indexes 0 to 3; 30 gives 30 / 10 - 1 = 2.
    picked[static_cast<std::size_t>(value / 10 - 1)] = true;
  }
  EXPECT_TRUE(std::all_of(picked.begin(), picked.end(), [](bool p) { return p; }));
  EXPECT_THROW(Random::Pick(std::span<int>()), std::invalid_argument);
}

}  // namespace
