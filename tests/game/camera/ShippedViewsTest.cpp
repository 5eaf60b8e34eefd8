// The shipped game's camera and tank through a level's moments, drawn offscreen: the views differ
// and the crew shows where the camera says it is (no golden images).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "game/camera/CameraMovement.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/player/PlayerTankExplodeController.h"
#include "support/MathExpect.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::CameraMovement;
using Brenvik::Systems::Core::Events::BoolEvent;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using engine::Image;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestWorld;

// Runs the shipped game with offscreen drawing and keeps a record of stops and level ends. The
// helpers reach the tank through the camera rig, so they depend on the rig having a target.
class ShippedViews : public testing::Test {
 protected:
  ShippedViews() : world(1, {.headless = true, .offscreenRendering = true}) {
    for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
    // The platform's soldiers fire at the tank while it stands there: it must outlive them here.
    world.Assets().Find<IntVariable>("PlayerHealth")->SetValue(100000);
    // Comes after the health is set, which in turn needs the assets loaded.
    world.Start(0);
    world.StepFrames(1);
    Count("TankStopped", stops);
    world.Assets()
        .Find<BoolEvent>("LevelEnd")
        ->eventHappen.AddListener(engine::Callback<bool>::Function([this](bool won) { levelEnds.push_back(won); }));
  }

  // The listener keeps a reference to the counter, so the counter has to live as long as the
  // channel may still be raised.
  void Count(const char* channel, int& count) {
    world.Assets().Find<SimpleEvent>(channel)->eventHappen.AddListener(
        engine::Callback<>::Function([&count] { ++count; }));
  }
  void Raise(const char* channel) { world.Assets().Find<SimpleEvent>(channel)->Invoke(); }
  CameraMovement& Rig() { return *engine::Camera::Main()->GetComponentInParent<CameraMovement>(); }
  // Usable while the rig has a target. Once the tank is destroyed the target is null, so a test
  // that needs the tank's parts afterwards fetches them beforehand.
  SceneObject& Tank() { return Rig().Target()->Owner(); }
  SceneObject& Part(const char* path) { return Tank().GetTransform().Find(path)->Owner(); }
  void DriveToTheFirstStop() {
    Raise("GameplayStart");
    // Ends at the first stop or after 30 seconds' worth of frames, so a tank that never arrives
    // fails the check below and does not hang the test.
    for (int frame = 0; frame < 60 * 30 && stops == 0; ++frame) world.StepFrames(1);
    ASSERT_EQ(stops, 1) << "the tank reaches the first platform";
    // The crew ducks once the tank has come to rest.
    for (int frame = 0; frame < 60 * 5 && Part("Turret/Crew/Figure").ActiveSelf(); ++frame) world.StepFrames(1);
    world.StepSeconds(0.1);
  }
  Image Picture() {
    engine::RenderModule& render = *world.World().Module<engine::RenderModule>();
    // The request has to come before the frame that is to be captured, so taking a picture moves
    // the game on by one frame.
    render.RequestCapture();
    world.StepFrames(1);
    std::optional<Image> picture = render.TakeCapture();
    if (!picture) throw std::runtime_error("no picture was captured");
    return std::move(*picture);
  }
  // The mean difference of two pictures, over all channels.
  static float Difference(const Image& a, const Image& b) {
    double sum = 0.0;
    // Looks at one pixel in four each way. The loops follow the size of the first picture, so both
    // need the same size; 8 by 8 pixels give 4 samples and a divisor of 12.
    for (int y = 0; y < a.Height(); y += 4) {
      for (int x = 0; x < a.Width(); x += 4) {
        const engine::Color p = a.Pixel(x, y);
        const engine::Color q = b.Pixel(x, y);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      }
    }
    return static_cast<float>(sum / ((a.Width() / 4) * (a.Height() / 4) * 3));
  }
  // The crew's jacket (blue above all) drawn where the camera sees the torso.
  bool CrewDrawnIn(const Image& picture) {
    // Uses the camera as it is now, so the picture has to be the latest one, with no frame stepped
    // since.
    const Vec3 at =
        engine::Camera::Main()->WorldToScreenPoint(Part("Turret/Crew/Figure/Body").GetTransform().Position());
    // A depth of zero or less means that the torso is not in front of the camera and its screen
    // position has no meaning.
    if (at.z <= 0.0f) return false;
    const engine::Color c = picture.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    // Blue must lead red by a clear margin and green by any; the upper limit keeps brighter blues
    // from passing as the jacket.
    return c.b > c.r + 0.08f && c.b > c.g && c.b < 0.6f;
  }

  TestWorld world;
  int stops = 0;
  std::vector<bool> levelEnds;
};

TEST_F(ShippedViews, TheStopAndDriveViewsShowTheTankDifferentlyWithTheCrewOnTheDrive) {
  // Taken before the drive begins, while the opening view is still up.
  const Image home = Picture();
  DriveToTheFirstStop();
  EXPECT_TRUE(testing_support::VecNear(Rig().TargetOffset(), Vec3(0, 3.1f, -4.4f), 1e-3f)) << "the stop view";
  EXPECT_FALSE(Part("Turret/Crew/Figure").ActiveSelf()) << "the crew ducks at a platform";
  EXPECT_TRUE(Part("Turret/Gun Mount/Hands").ActiveSelf()) << "and the gunner's hands show";
  const Image stop = Picture();

  Raise("PlatformCleared");
  // Taken once the 0.6 s move is done, before the tank leaves the stop zone.
  world.StepSeconds(0.65);
  EXPECT_TRUE(testing_support::VecNear(Rig().TargetOffset(), Vec3(0, 3.8f, -6.8f), 1e-3f)) << "the drive view";
  EXPECT_FALSE(Part("Turret/Gun Mount/Hands").ActiveSelf());
  const Image drive = Picture();

  EXPECT_GT(Difference(home, stop), 0.02f);
  EXPECT_GT(Difference(stop, drive), 0.02f);
  EXPECT_TRUE(CrewDrawnIn(drive)) << "the crew member rides in the hatch";
}

TEST_F(ShippedViews, EnemyFireDestroysTheTankTheCameraSwingsOverTheWreckAndTheLevelFails) {
  DriveToTheFirstStop();
  auto& health = *Tank().GetComponent<Brenvik::PlayerTankExplodeController>();
  const engine::Transform& tank = Tank().GetTransform();
  // Worked out before the explosion, from the rig's place at the stop: three up and one back along
  // the tank's axes.
  const Vec3 above = Rig().GetTransform().Position() + 3.0f * tank.Up() - tank.Forward();
  health.ExplodeImmediate(0.0f);
  // The swing is over by now, but the failure must not have been announced yet; it comes within
  // the next half second.
  world.StepSeconds(0.6);
  EXPECT_EQ(Rig().Target(), nullptr);
  EXPECT_TRUE(testing_support::VecNear(Rig().GetTransform().Position(), above, 1e-2f));
  EXPECT_TRUE(levelEnds.empty());
  world.StepSeconds(0.5);
  // Comparing the whole list checks both the result and that it was announced once.
  EXPECT_EQ(levelEnds, std::vector<bool>{false});
}

TEST_F(ShippedViews, VictoryWinsTheLevelOnce) {
  DriveToTheFirstStop();
  Raise("LevelComplete");
  world.StepSeconds(0.3);
  EXPECT_TRUE(Part("Turret/Crew/Figure").ActiveSelf()) << "the crew comes up for the finish";
  // Three seconds in all since the event, leaving time for a second announcement to show up in the
  // list.
  world.StepSeconds(2.7);
  EXPECT_EQ(levelEnds, std::vector<bool>{true});
}

}  // namespace
