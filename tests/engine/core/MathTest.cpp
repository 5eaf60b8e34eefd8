#include <gtest/gtest.h>

#include "engine/core/Math.h"

TEST(Math, Placeholder) { EXPECT_EQ(engine::Directions::Forward.z, 1.0f); }
