/*
 * Checks that medium impacts are counted without a device or log output, and that the count
 * belongs to one world.
 */
#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"
#include "support/TestWorld.h"

namespace {

using engine::Haptics;

TEST(HapticsTest, HeadlessRunsCountMediumImpactsPerWorld) {
  {
    testing_support::TestWorld world;
    world.Start();
    Haptics::MediumImpact();
    Haptics::MediumImpact();
    world.StepFrames(1);
    Haptics::MediumImpact();
    EXPECT_EQ(Haptics::MediumImpactCount(), 3);
    EXPECT_TRUE(world.Log().Lines().empty());
  }
  EXPECT_EQ(Haptics::MediumImpactCount(), 0);
  // Made while no world exists, this impact must not count in the next one.
  Haptics::MediumImpact();
  testing_support::TestWorld next;
  EXPECT_EQ(Haptics::MediumImpactCount(), 0);
}

}  // namespace
