/*
 * Tests the aiming controls by feeding them input and checking where the crosshair ends up in
 * screen pixels. A shared scene adds two crosshairs, auto-aim, a gamepad, a turret and three
 * enemies to the player world, and the fixture brings it to the state after a stop, when aiming is
 * allowed. Input arrives through the input system's events or queued controller states; time is
 * then stepped and positions, channel counts or bullets are compared. The last test has a scene of
 * its own and follows the steering callbacks from one tank to its replacement.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "game/aim_camera/PlayerAutoAim.h"
#include "game/player/SideMove.h"
#include "game/player/SideMovementController.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using engine::Vec3;
using player_testing::PlayerData;
using player_testing::PlayerWorld;

// An enemy's collider on the "Enemy" layer at `position`.
std::string Enemy(const std::string& name, const std::string& position) {
  // The text begins with a comma because it is appended to objects already in the list; position
  // is passed as a JSON array.
  return R"(, {"name": ")" + name + R"(", "layer": "Enemy", "transform": {"position": )" + position +
         R"(}, "components": [{"type": "SphereCollider", "radius": 0.5}]})";
}

// The two crosshairs and the auto-aim at the tank's place; the camera looks along +z from 6 units
// behind it. Enemies: the nearest behind the tank, the next off screen, then one ahead in view.
const std::string kAimingScene =
    R"(, {"name": "Normal", "components": [{"type": "RectTransform"},
          {"type": "NormalCrosshair", "_inputSystem": "InputSystem", "_onRestart": "Restart",
           "_crosshairController": "CrosshairController"}]},
      {"name": "Zoom", "active": false, "components": [{"type": "RectTransform"},
          {"type": "ZoomCrosshair", "_onZoomOut": "ZoomOut", "_onMissileLaunch": "MissileLaunch",
           "_inputSystem": "InputSystem", "_crosshairController": "CrosshairController"}]},
      {"name": "Aim", "components": [{"type": "PlayerAutoAim", "_inputSystem": "InputSystem",
          "_onTankStop": "TankStopped", "_crosshairController": "CrosshairController", "_maxDistance": 20,
          "_layerMask": ["Enemy"], "_enemyLayer": ["Enemy"]}]},
      {"name": "Pad", "components": [{"type": "GamepadInput", "_inputSystem": "InputSystem"}]},
      {"name": "Turret", "transform": {"position": [0, 1, 0]}, "components": [{"type": "GunSight",
          "_crosshairController": "CrosshairController", "_layerMask": ["Player"], "_lockY": true}]})" +
    Enemy("Behind", "[-1, 1, -2]") + Enemy("Off Screen", "[9, 1, 1]") + Enemy("Ahead", "[2, 1, 10]");

class Aiming : public testing::Test {
 protected:
  // Members are initialised in the order they are declared, so game has to stay above camera: the
  // main camera exists only once the world is loaded.
  Aiming() : game(PlayerData(kAimingScene)), camera(*engine::Camera::Main()) {
    game.Crosshair().SetCrosshair(Normal());
    // Unlocks the crosshair and also starts a delayed first aim, so a test that steps long enough
    // sees the crosshair move without any touch.
    game.Raise("TankStopped");
  }

  engine::Transform& Normal() { return game.Root("Normal").GetTransform(); }
  void Drag(float x, float y) {
    // Only the step in pixels is filled in. The event is handled at once, so tests can check the
    // position without stepping a frame.
    engine::ui::PointerEventData drag;
    drag.delta = engine::Vec2(x, y);
    game.Input().onDrag.Invoke(drag);
  }
  Vec3 ScreenOf(const std::string& name) {
    return camera.WorldToScreenPoint(game.Root(name).GetTransform().Position());
  }
  float Width() { return static_cast<float>(camera.PixelWidth()); }
  float Height() { return static_cast<float>(camera.PixelHeight()); }

  PlayerWorld game;
  engine::Camera& camera;
};

TEST_F(Aiming, ADragStepOntoOrBeyondTheEdgeIsDroppedWholeASmallerOneStillMoves) {
  Normal().SetPosition(Vec3(Width() - 10, 100, 0));
  // Width - 10 plus 10 lands exactly on the edge, which already counts as outside. The whole step
  // is dropped, so the 5 pixels of y are lost too.
  Drag(10, 5);
  EXPECT_EQ(Normal().Position(), Vec3(Width() - 10, 100, 0)) << "on the edge";
  Drag(40, 0);
  EXPECT_EQ(Normal().Position(), Vec3(Width() - 10, 100, 0)) << "beyond it: not clamped";
  // Ends at Width - 1, the last column still allowed, and at 100 - 20 = 80.
  Drag(9, -20);
  EXPECT_EQ(Normal().Position(), Vec3(Width() - 1, 80, 0));
}

TEST_F(Aiming, TheCrosshairCannotBeDraggedWhileTheTankDrives) {
  Normal().SetPosition(Vec3(100, 100, 0));
  game.Raise("PlatformCleared");
  game.world.StepSeconds(0.3);
  // The width is halved as a whole number, so an odd one rounds down: 1281 gives 640. Dividing the
  // height by 1.5 leaves two thirds of it.
  const Vec3 rest(static_cast<float>(static_cast<int>(Width()) / 2), Height() / 1.5f, 0);
  EXPECT_NEAR(glm::distance(Normal().Position(), rest), 0.0f, 1e-3f) << "rests at two thirds of the height";
  EXPECT_FALSE(Normal().Owner().ActiveSelf());
  Drag(20, 20);
  EXPECT_NEAR(glm::distance(Normal().Position(), rest), 0.0f, 1e-3f);
}

TEST_F(Aiming, ARefusedGlideStillStopsTheResetGlide) {
  Normal().SetPosition(Vec3(100, 100, 0));
  game.Raise("PlatformCleared");
  // Short enough to catch the reset glide on its way; the test above shows it finished within 0.3
  // seconds.
  game.world.StepSeconds(0.05);
  game.Crosshair().Move(Vec3(5, 5, 0), 0.2f);
  const Vec3 stopped = Normal().Position();
  EXPECT_GT(stopped.x, 100.0f);
  // Longer than the rest of the glide would take, so an unchanged position means that it was
  // cancelled and not just slow.
  game.world.StepSeconds(0.3);
  EXPECT_EQ(Normal().Position(), stopped) << "locked: the move is refused, the reset glide stopped";
}

TEST_F(Aiming, AutoAimSkipsEnemiesBehindTheTankOrOffScreenAndTakesTheNextNearest) {
  Normal().SetPosition(Vec3(5, 5, 0));
  // Long enough for the delayed first aim and its glide. From the aim at the origin, the enemies
  // are about 2.4, 9.1 and 10.2 units away, all within the maximum of 20, so distance alone would
  // choose the wrong one.
  game.world.StepSeconds(0.9);
  const Vec3 ahead = ScreenOf("Ahead");
  EXPECT_NEAR(Normal().Position().x, ahead.x, 0.5f);
  EXPECT_NEAR(Normal().Position().y, ahead.y, 0.5f);
}

// A soldier stands on his origin, and the cover in front of him hides his feet.
TEST_F(Aiming, AutoAimPutsTheCrosshairOnTheMiddleOfTheEnemysBodyNotItsFeet) {
  engine::Transform& ahead = game.Root("Ahead").GetTransform();
  // Lifts the collider's centre off the origin, so aiming at the body and aiming at the feet give
  // different screen points.
  ahead.Owner().GetComponent<engine::Collider>()->SetCenter(Vec3(0, 0.9f, 0));
  Normal().SetPosition(Vec3(5, 5, 0));
  game.world.StepSeconds(0.9);
  const Vec3 body = camera.WorldToScreenPoint(ahead.Position() + Vec3(0, 0.9f, 0));
  EXPECT_NEAR(Normal().Position().x, body.x, 0.5f);
  EXPECT_NEAR(Normal().Position().y, body.y, 0.5f);
}

TEST_F(Aiming, ATouchCutsTheGlideAndNoAimMovesTheCrosshairWhileAFingerIsDown) {
  Normal().SetPosition(Vec3(5, 5, 0));
  // Lifting the finger starts an aim, and 0.05 seconds later the crosshair is on its way when the
  // new touch stops it.
  game.Input().touchUpEvent.Invoke();
  game.world.StepSeconds(0.05);
  game.Input().touchDownEvent.Invoke();
  const Vec3 cut = Normal().Position();
  EXPECT_GT(cut.x, 5.0f);
  game.world.StepSeconds(1.0);
  EXPECT_EQ(Normal().Position(), cut) << "the delayed first aim is refused too";
}

TEST_F(Aiming, ACrosshairThatCoversAnEnemyWithin10UnitsStaysWhereItIs) {
  // Brings the camera from about 16 units to about 8 from the enemy, inside the 10 that this rule
  // needs.
  camera.GetTransform().SetPosition(Vec3(0, 1, 2));
  const Vec3 ahead = ScreenOf("Ahead");
  // Three pixels off the centre still covers the enemy, yet any new aim would visibly shift the
  // crosshair.
  Normal().SetPosition(Vec3(ahead.x + 3, ahead.y, 0));
  game.Input().touchUpEvent.Invoke();
  game.world.StepSeconds(0.3);
  EXPECT_EQ(Normal().Position(), Vec3(ahead.x + 3, ahead.y, 0));
}

TEST_F(Aiming, ReleasingTheZoomCrosshairLaunchesAMissileAndZoomsOut) {
  // The channel may have been raised during setup, so the checks compare with this starting count.
  const std::int64_t zoomOuts = game.Channel("ZoomOut").TimesRaised();
  game.Raise("ZoomIn");
  game.Root("Zoom").SetActive(true);
  EXPECT_EQ(game.Crosshair().GetCrosshairPosition(), Vec3(Width() * 0.5f, Height() * 0.5f, 0));
  game.Input().touchDownEvent.Invoke();
  game.Input().touchUpEvent.Invoke();
  EXPECT_EQ(game.Channel("MissileLaunch").TimesRaised(), 1);
  EXPECT_EQ(game.Channel("ZoomOut").TimesRaised(), zoomOuts + 1);
  game.world.StepFrames();
  EXPECT_EQ(game.CountRoots("Rocket(Clone)"), 1) << "in flight: the aim passes by the missile's own body";
  EXPECT_EQ(game.CountRoots("Bullet(Clone)"), 0) << "a touch while zoomed fires no bullet";
}

TEST_F(Aiming, AClearWhileZoomedEndsTheZoomAndGameplayStartsAlwaysZoomOut) {
  const std::int64_t zoomOuts = game.Channel("ZoomOut").TimesRaised();
  game.Root("Zoom").SetActive(true);
  game.Raise("PlatformCleared");
  EXPECT_EQ(game.Channel("ZoomOut").TimesRaised(), zoomOuts + 1);
  for (const char* channel : {"GameplayStart", "Restart", "TankDestroyed"}) game.Raise(channel);
  // One from the clear while zoomed and one from each of the three channels in the loop make four.
  EXPECT_EQ(game.Channel("ZoomOut").TimesRaised(), zoomOuts + 4) << "raised even when not zoomed";
}

TEST_F(Aiming, AControllersStickDragsTheCrosshairAndItsTriggerHoldsTheFire) {
  Normal().SetPosition(Vec3(100, 100, 0));
  engine::ControllerState pad{true, {1.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, 1.0f};
  engine::Input::QueueController(pad);
  game.world.StepFrames();
  // One frame at 60 a second moves 900 / 60 = 15 pixels, from 100 to 115.
  EXPECT_NEAR(Normal().Position().x, 115.0f, 0.01f) << "900 px a second at full tilt";
  EXPECT_EQ(game.Variable("NumberOfBullets"), 4) << "the trigger is a finger on the play area";
  pad.leftStick = {0.0f, 0.0f};
  pad.rightTrigger = 0.5f;
  engine::Input::QueueController(pad);
  game.world.StepSeconds(0.3);
  EXPECT_EQ(game.Variable("NumberOfBullets"), 1) << "still held above the release point";
  // A default state stands for no controller. One bullet is still left, so it is the lifted finger
  // and not an empty gun that ends the fire.
  engine::Input::QueueController(engine::ControllerState{});
  game.world.StepSeconds(1.0);
  EXPECT_EQ(game.Variable("NumberOfBullets"), 1) << "unplugged mid-fire: the finger is lifted";
}

TEST_F(Aiming, TheTurretTurnsToWhatTheCrosshairCoversAndBackWhileItIsHidden) {
  const Vec3 ahead = ScreenOf("Ahead");
  Normal().SetPosition(Vec3(ahead.x, ahead.y, 0));
  game.world.StepFrames();
  const engine::Transform& turret = game.Root("Turret").GetTransform();
  EXPECT_NEAR(turret.Forward().y, 0.0f, 1e-4f) << "a turret only turns about the vertical";
  // The enemy is 2 units aside and 10 ahead with radius 0.5, so its near side is at about 9.5 and
  // the slope is 2 / 9.5, roughly 0.21.
  EXPECT_NEAR(turret.Forward().x / turret.Forward().z, 2.0f / 9.5f, 0.02f) << "towards the enemy's near side";
  game.Raise("PlatformCleared");
  game.world.StepSeconds(1.5);
  EXPECT_NEAR(turret.Forward().z, 1.0f, 1e-3f);
}

TEST(Steering, TheOldTanksLateDestructionLeavesTheNewTanksHandlers) {
  testing_support::TestData data = PlayerData(
      R"(, {"name": "Old", "components": [{"type": "SideMove", "_sideMovementController": "Side",
             "_rotationSpeed": 0.2, "_rotationTime": 0.2, "_boundaries": [-3, 3]}]})");
  data.Shared("shared/side.json", R"([{"name": "Side", "type": "SideMovementController"}])");
  PlayerWorld game(data);
  auto& side = *game.world.Assets().Find<Brenvik::SideMovementController>("Side");
  // The copy is made while the old tank still lives, so the new handlers are set before the old
  // tank's cleanup runs in the next frame. That cleanup must not clear callbacks that are no
  // longer its own.
  engine::SceneObject& fresh = engine::Instantiate(game.Root("Old"));
  engine::Destroy(&game.Root("Old"));
  game.world.StepFrames();
  ASSERT_TRUE(side.onSliderValueChanged);
  side.onSliderValueChanged(30.0f);
  // Longer than the rotation time of 0.2 seconds, so the turn to 30 degrees is complete.
  game.world.StepSeconds(0.3);
  EXPECT_NEAR(fresh.GetTransform().EulerAngles().y, 30.0f, 0.5f);
  engine::Destroy(&fresh);
  game.world.StepFrames();
  // With the last tank gone, both callbacks must be empty, or the slider would call into a
  // destroyed object.
  EXPECT_FALSE(side.onSliderValueChanged);
  EXPECT_FALSE(side.onSliderPointerUp);
}

}  // namespace
