#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/autoplay/BotEyes.h"
#include "support/ScratchDataDirectory.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

std::vector<std::string> NamesInView(Brenvik::Autoplay::BotEyes& eyes) {
  std::vector<std::string> names;
  for (const auto& target : eyes.Look()) names.push_back(target.body->Owner().Name());
  std::sort(names.begin(), names.end());
  return names;
}

// What stands beyond the current platform is left for later while anything nearer is in view,
// but a soldier a little up the road is still seen when he is all that is left: a car's passenger
// who got out 38 units ahead held a weak run at its platform until the time ran out.
TEST(BotEyes, LooksUpTheRoadOnlyWhenNothingNearerIsLeft) {
  const testing_support::ScratchDataDirectory scratch{"bot-eyes"};
  TestWorld world;
  for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
  world.Start(0);
  world.StepFrames(2);
  const engine::Transform& camera = engine::Camera::Main()->GetTransform();
  const auto ahead = [&camera](float units) { return camera.Position() + units * camera.Forward(); };
  const auto* rifleman = world.Assets().FindTemplate("Rifleman");
  ASSERT_NE(rifleman, nullptr);
  Brenvik::Autoplay::BotEyes eyes;

  engine::SceneObject& upTheRoad = engine::Instantiate(*rifleman, ahead(38.0f), engine::Quat(1, 0, 0, 0));
  upTheRoad.SetName("Up the road");
  world.StepFrames(1);
  EXPECT_EQ(NamesInView(eyes), std::vector<std::string>{"Up the road"});

  engine::SceneObject& near = engine::Instantiate(*rifleman, ahead(20.0f), engine::Quat(1, 0, 0, 0));
  near.SetName("Near");
  world.StepFrames(1);
  EXPECT_EQ(NamesInView(eyes), std::vector<std::string>{"Near"});

  engine::Destroy(&near);
  engine::SceneObject& beyondTheGun = engine::Instantiate(*rifleman, ahead(50.0f), engine::Quat(1, 0, 0, 0));
  beyondTheGun.SetName("Beyond the gun");
  world.StepFrames(1);
  EXPECT_EQ(NamesInView(eyes), std::vector<std::string>{"Up the road"});
}

}  // namespace
