/*
 * Checks when a mounted part may turn towards the crosshair and which point it turns to. The
 * crosshair's screen position becomes a ray from the main camera, the ray yields an aim point on
 * what it hits or at a set distance along it, and the handler turns its object to face that point.
 * TankStopped lets the handlers aim, while PlatformCleared and LevelComplete turn them back to
 * rest and lock them. The tests share one scene, laid out so that the expected points can be
 * worked out from its numbers, and one crosshair that the fixture hands to the controller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "game/aim_camera/CrosshairController.h"
#include "game/camera/RotationHandler.h"
#include "support/MathExpect.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using Brenvik::RotationHandler;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestData;
using testing_support::TestWorld;
using testing_support::VecNear;

// The camera looks along +z from (0, 1, -6); its rays leave the near plane 0.3 ahead. A turret
// (turning only about the vertical) and a gun (turning freely) stand at (1, 1, 0); two more
// handlers stand straight above the point 10 units along the middle ray, (0, 1, 4.3), one of them
// a hair beside it (its levelled aim has no heading worth turning to). A wall 11 units ahead,
// right of the middle; in front of it a "Player" box the rays pass through, and a trigger volume.
TestData TurretData() {
  // Left open after _lockY on purpose: each object in the scene appends true or false and closes
  // the braces itself. The mask names the Player layer and the rays pass through the hull on it,
  // so it lists what to skip, not what to hit.
  const std::string handler = R"({"type": "RotationHandler", "_onPlatformCleared": "PlatformCleared",
      "_onLevelComplete": "LevelComplete", "_onTankStop": "TankStopped",
      "_crosshairController": "CrosshairController", "_layerMask": ["Player"], "_lockY": )";
  TestData data;
  data.Project(R"({"layers": {"8": "Player"}})")
      .Shared("shared/player.json", player_testing::kPlayerShared)
      .Scene("Game", R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 1, -6]},
           "components": [{"type": "Camera", "fieldOfView": 60}]},
          {"name": "Crosshair", "components": [{"type": "RectTransform"}]},
          {"name": "Turret", "transform": {"position": [1, 1, 0], "rotation": [0, 20, 0]}, "components": [)" +
                         handler + R"(true}]},
          {"name": "Gun", "transform": {"position": [1, 1, 0]}, "components": [)" +
                         handler + R"(false}]},
          {"name": "Above", "transform": {"position": [0.00002, 5, 4.3], "rotation": [0, 30, 0]}, "components": [)" +
                         handler + R"(true}]},
          {"name": "Overhead", "transform": {"position": [0, 5, 4.3], "rotation": [0, 30, 0]}, "components": [)" +
                         handler + R"(false}]},
          {"name": "Wall", "transform": {"position": [3, 1, 5]}, "components": [{"type": "BoxCollider", "size": [4, 4, 0.2]}]},
          {"name": "Own Hull", "layer": "Player", "transform": {"position": [3, 1, 2]},
           "components": [{"type": "BoxCollider", "size": [4, 4, 0.2]}]},
          {"name": "Sensor", "transform": {"position": [3, 1, 3]},
           "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 0.2]}]}]})");
  return data;
}

class Turret : public testing::Test {
 protected:
  void SetUp() override {
    world.Load(TurretData()).Start();
    world.StepFrames(1);
    // The controller is an asset and knows no scene object until it is given one, so this has to
    // come after the scene is loaded and before a test moves the crosshair.
    Crosshair().SetCrosshair(Root("Crosshair").GetTransform());
  }
  SceneObject& Root(const std::string& name) {
    for (SceneObject* root : world.Scenes().ActiveScene().Roots()) {
      if (root->Name() == name) return *root;
    }
    throw std::runtime_error("no root " + name);
  }
  Brenvik::CrosshairController& Crosshair() {
    return *world.Assets().Find<Brenvik::CrosshairController>("CrosshairController");
  }
  void Raise(const char* name) { world.Assets().Find<Brenvik::Systems::Core::Events::SimpleEvent>(name)->Invoke(); }
  // Puts the crosshair over a world point.
  void AimAt(const Vec3& point) {
    // The depth that comes with the screen point is dropped, as the crosshair lies flat on the
    // screen.
    const Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(point);
    Root("Crosshair").GetTransform().SetPosition(Vec3(screen.x, screen.y, 0.0f));
  }
  // Where the crosshair's ray meets the wall's face.
  Vec3 OnTheWall() {
    const engine::Ray ray = engine::Camera::Main()->ScreenPointToRay(Crosshair().GetCrosshairPosition());
    // The wall is centred at z = 5 and 0.2 thick, so its near face is at z = 4.9. For the middle
    // ray, which starts at z = -5.7 and runs straight ahead, the distance is 10.6.
    return ray.GetPoint((4.9f - ray.origin.z) / ray.direction.z);
  }
  // A stop, with the crosshair then put over `point` (the crosshair itself moves at a stop).
  void StopAndAimAt(const Vec3& point) {
    Raise("TankStopped");
    AimAt(point);
  }
  Vec3 Forward(const char* name) { return Root(name).GetTransform().Forward(); }
  testing::AssertionResult Facing(const char* name, const Vec3& point) {
    const Vec3 towards = glm::normalize(point - Root(name).GetTransform().Position());
    return VecNear(Forward(name), towards, 1e-3f);
  }

  TestWorld world;
};

TEST_F(Turret, ItAimsOnlyBetweenAStopAndTheNextClear) {
  // The gun is placed without a rotation, so rest is straight along +z.
  const Vec3 rest = Forward("Gun");
  AimAt(Vec3(3, 1, 5));
  world.StepFrames(2);
  EXPECT_TRUE(VecNear(Forward("Gun"), rest)) << "locked when made";

  StopAndAimAt(Vec3(3, 1, 5));
  world.StepFrames(1);
  EXPECT_TRUE(Facing("Gun", OnTheWall())) << "at the wall's face, through its own hull and the trigger";

  for (const char* clear : {"PlatformCleared", "LevelComplete"}) {
    // The gun has to be turned away from rest at this point, or the check half way through the
    // turn back would fail. The last lines of the loop see to that for the second event.
    Raise(clear);
    world.StepSeconds(0.1);
    EXPECT_FALSE(VecNear(Forward("Gun"), rest)) << clear << ": turning back over 0.2 s";
    // Brings the time since the event to 0.25 s, past the 0.2 s turn.
    world.StepSeconds(0.15);
    EXPECT_TRUE(VecNear(Forward("Gun"), rest, 1e-3f)) << clear << ": back at rest";
    // Moves the crosshair to the other side, so a handler that was still aiming would leave its
    // rest.
    AimAt(Vec3(-2, 1, 5));
    world.StepFrames(2);
    EXPECT_TRUE(VecNear(Forward("Gun"), rest, 1e-3f)) << clear << ": and locked";
    StopAndAimAt(Vec3(3, 1, 5));
    world.StepFrames(1);
  }

  Raise("PlatformCleared");
  // A quarter of the way through the turn back. The 0.3 s after the stop are longer than what is
  // left of it, so a turn that went on would have brought the gun to rest by then.
  world.StepSeconds(0.05);
  StopAndAimAt(Vec3(3, 1, 5));
  world.StepSeconds(0.3);
  const Vec3 aim = Root("Gun").GetComponent<RotationHandler>()->AimPoint(*engine::Camera::Main());
  EXPECT_TRUE(Facing("Gun", aim)) << "a stop during the turn back follows the crosshair at once";
}

TEST_F(Turret, WithNothingWithin15UnitsItAimsTenUnitsAlongTheRay) {
  // The ray goes left of the wall: at z = 4.9 it is near x = -0.6, and the wall begins at x = 1.
  // The gun stands beside the camera, so a point ten units along the ray gives another heading
  // than the far point under the crosshair.
  StopAndAimAt(Vec3(-2, 1, 30));
  world.StepFrames(1);
  const engine::Ray ray = engine::Camera::Main()->ScreenPointToRay(Crosshair().GetCrosshairPosition());
  EXPECT_TRUE(Facing("Gun", ray.GetPoint(RotationHandler::kMissDistance)));
}

TEST_F(Turret, LockedToTheVerticalItOnlyTurnsAbout) {
  // The ray meets the wall at a height of about 2.98, just below its top edge at 3, so there is a
  // real hit about two units above the turret and the gun.
  StopAndAimAt(Vec3(3, 3, 5));
  world.StepFrames(1);
  EXPECT_NEAR(Forward("Turret").y, 0.0f, 1e-5f) << "level";
  EXPECT_GT(Forward("Gun").y, 0.05f) << "while the gun tilts up";
  // Both stand at (1, 1, 0), so x over z compares their headings without the tilt; the turret
  // starts turned by 20 degrees and has to move to match.
  EXPECT_NEAR(Forward("Turret").x / Forward("Turret").z, Forward("Gun").x / Forward("Gun").z, 1e-3f)
      << "both to the same heading";
}

TEST_F(Turret, AnAimStraightAboveOrBelowLeavesItAsItIs) {
  const Vec3 above = Forward("Above");
  const Vec3 overhead = Forward("Overhead");
  // This ray misses the wall, so the aim is the point ten units along it, (0, 1, 4.3). Seen from
  // Above, the levelled direction is 0.00002 long; from Overhead the direction is straight down,
  // where no heading is defined.
  StopAndAimAt(Vec3(0, 1, 4));
  world.StepFrames(2);
  EXPECT_TRUE(VecNear(Forward("Above"), above)) << "its own place, once levelled";
  EXPECT_TRUE(VecNear(Forward("Overhead"), overhead)) << "straight down";
  // Normalizing a direction of no length gives values that are not numbers, and these would spread
  // through the whole rotation.
  EXPECT_TRUE(std::isfinite(Root("Above").GetTransform().Rotation().w));
}

TEST_F(Turret, WithoutACrosshairItHolds) {
  // Raised first so that the handlers are free to aim; a locked gun would hold still in any case.
  Raise("TankStopped");
  // A copy is handed over and then destroyed, so the controller ends up with a crosshair that no
  // longer exists, while the scene keeps its own.
  SceneObject& held = engine::Instantiate(Root("Crosshair"), Vec3(0.0f), engine::kIdentityRotation);
  Crosshair().SetCrosshair(held.GetTransform());
  engine::Destroy(&held);
  world.StepFrames(1);
  // Taken a frame after the crosshair is gone, because the gun may have turned before that.
  const Vec3 rest = Forward("Gun");
  world.StepFrames(3);
  EXPECT_EQ(Crosshair().GetCrosshair(), nullptr);
  EXPECT_TRUE(VecNear(Forward("Gun"), rest));
}

}  // namespace
