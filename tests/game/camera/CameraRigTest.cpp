/*
 * Raises events on named channels in a small scene, a camera rig with its camera and a tank, and
 * checks where rig and camera stand after a measured stretch of game time. The movement component
 * answers by changing the rig's offset from its target, while the rotation component on the child
 * camera turns that camera, so a view counts as reached when both agree. The fixture starts the
 * scene and steps one frame, which leaves the rig in the home view without a target; tests about
 * following announce the tank first. Two tests stand outside the fixture: one has to listen before
 * the first frame, the other loads the shipped assets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/camera/CameraMovement.h"
#include "game/camera/CameraRotation.h"
#include "game/camera/CameraShakeInvoker.h"
#include "game/camera/CameraShaker.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "support/MathExpect.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::CameraMovement;
using Brenvik::CameraRotation;
using Brenvik::Systems::Core::Events::SceneObjectEvent;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::Events::Vector3Event;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestData;
using testing_support::TestWorld;
using testing_support::VecNear;

// The scene below finds its channels and its shake settings by name, so a name used there needs an
// entry here of the type that is looked up. The Shake entry lasts half a second, and its strength
// of 0.2 is the bound the shake test puts on the camera's distance from rest along an axis.
constexpr const char* kChannels = R"([
  {"name": "ZoomIn", "type": "SimpleEvent"}, {"name": "ZoomOut", "type": "SimpleEvent"},
  {"name": "Restart", "type": "SimpleEvent"}, {"name": "Continue", "type": "SimpleEvent"},
  {"name": "TankStopped", "type": "SimpleEvent"}, {"name": "PlatformCleared", "type": "SimpleEvent"},
  {"name": "TankDestroyed", "type": "SimpleEvent"}, {"name": "LevelComplete", "type": "SimpleEvent"},
  {"name": "GameplayStart", "type": "SimpleEvent"}, {"name": "SystemsInitialized", "type": "SimpleEvent"},
  {"name": "TargetChange", "type": "SceneObjectEvent"}, {"name": "CameraShake", "type": "Vector3Event"},
  {"name": "RotationPointSpawned", "type": "SceneObjectEvent"},
  {"name": "ActivateEnvironment", "type": "SimpleEvent"}, {"name": "DeactivateEnvironment", "type": "SimpleEvent"},
  {"name": "Start", "type": "SimpleEvent"},
  {"name": "Shake", "type": "CameraShakeConfig", "_duration": 0.5, "_strength": 0.2, "_vibrato": 10}])";

// The views of the rig below: stop (authored), drive and home/finish.
const Vec3 kStopOffset(0.5f, 3.0f, -6.0f);
// The three offsets repeat _targetOffset, _forwardMoveOffset and _finishOffset of kRigScene, so a
// change in one place has to be made in the other.
const Vec3 kDriveOffset(1.0f, 4.0f, -9.0f);
const Vec3 kFinishOffset(0.0f, 2.0f, 7.0f);
// Unlike the other two rotations this is no component setting: it is the rotation the Camera
// object is placed with in kRigScene.
const Vec3 kStopRotation(15.0f, 0.0f, 0.0f);
const Vec3 kDriveRotation(25.0f, 10.0f, 0.0f);
const Vec3 kFinishRotation(10.0f, 180.0f, 0.0f);
constexpr float kZoom = 30.0f;
// Seconds the field of view takes to change once its wait is over; equal to _speed in the scene.
constexpr float kZoomSpeed = 0.3f;

// The order of the objects matters, because the fixture fetches the rig as root 0, the tank as
// root 1 and the camera as the rig's first child. The tank stands away from the origin and is
// turned by 90 degrees, so an offset applied along the world's axes would land somewhere else than
// one applied in the tank's space.
constexpr const char* kRigScene = R"({"objects": [
  {"name": "Rig", "components": [
     {"type": "CameraMovement", "_onZoomIn": "ZoomIn", "_onZoomOut": "ZoomOut", "_onRestart": "Restart",
      "_onContinue": "Continue", "_onTankStopped": "TankStopped", "_onPlatformCleared": "PlatformCleared",
      "_onTankDestroy": "TankDestroyed", "_onLevelComplete": "LevelComplete", "_onGameplayStart": "GameplayStart",
      "_onTargetChange": "TargetChange", "_speed": 0.3, "_zoom": 30,
      "_targetOffset": [0.5, 3, -6], "_forwardMoveOffset": [1, 4, -9], "_finishOffset": [0, 2, 7]},
     {"type": "CameraShaker", "_onCameraShake": "CameraShake", "_camera": "Rig/Camera"},
     {"type": "CameraShakeInvoker", "_onCameraShake": "CameraShake", "_config": "Shake"}],
   "children": [
     {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0.2, 0], "rotation": [15, 0, 0]},
      "components": [
        {"type": "Camera"},
        {"type": "CameraRotation", "_onTankStopped": "TankStopped", "_onZoomIn": "ZoomIn", "_onRestart": "Restart",
         "_onPlatformCleared": "PlatformCleared", "_onLevelComplete": "LevelComplete",
         "_onSystemsInitialized": "SystemsInitialized", "_onGameplayStart": "GameplayStart",
         "_forwardMoveRotation": [25, 10, 0], "_levelCompleteRotation": [10, 180, 0]},
        {"type": "CameraGreenScreen", "_onDeactivateEnvironment": "DeactivateEnvironment",
         "_onActivateEnvironment": "ActivateEnvironment", "_onStart": "Start"},
        {"type": "RotationPointHandler", "_onRotationPointSpawned": "RotationPointSpawned",
         "_rotationPoint": "Rig/Camera"}]}]},
  {"name": "Tank", "transform": {"position": [3, 0, 20], "rotation": [0, 90, 0]}}]})";

class CameraRig : public testing::Test {
 protected:
  void SetUp() override {
    world.Load(TestData().Shared("shared/channels.json", kChannels).Scene("Game", kRigScene)).Start();
    // One frame lets the components run before a test looks at them. The test of the rotation
    // point cannot use this fixture for that reason.
    world.StepFrames(1);
  }

  template <class T>
  T& Channel(const char* name) {
    // The type has to be the one the channel is declared with in kChannels, as the lookup goes by
    // both type and name.
    return *world.Assets().Find<T>(name);
  }
  void Raise(const char* name) { Channel<SimpleEvent>(name).Invoke(); }
  void FollowTank() { Channel<SceneObjectEvent>("TargetChange").Invoke(&Tank()); }

  SceneObject& Rig() { return world.Scenes().ActiveScene().Root(0); }
  SceneObject& Tank() { return world.Scenes().ActiveScene().Root(1); }
  SceneObject& Camera() { return Rig().Child(0); }
  CameraMovement& Movement() { return *Rig().GetComponent<CameraMovement>(); }
  float FieldOfView() { return Camera().GetComponent<engine::Camera>()->FieldOfView(); }
  Vec3 Offset() { return Movement().TargetOffset(); }
  // Within a tenth of a degree of the local Euler angles `degrees`.
  testing::AssertionResult LooksAlong(const Vec3& degrees) {
    // The angle between the two orientations is compared, not the Euler numbers, since different
    // triples can describe the same turn.
    const float off = engine::AngleBetween(Camera().GetTransform().LocalRotation(), engine::EulerRotation(degrees));
    if (off < 0.1f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << off << " degrees off";
  }
  // Both settle: the rig's offset and the camera's turn.
  testing::AssertionResult InView(const Vec3& offset, const Vec3& rotation) {
    if (!VecNear(Offset(), offset, 1e-3f)) return testing::AssertionFailure() << "offset " << VecNear(Offset(), offset);
    return LooksAlong(rotation);
  }
  // Where the rig belongs while it follows: the offset carried through the tank's position and
  // rotation. With the tank at (3, 0, 20) turned 90 degrees, its forward is +x, so the finish
  // offset (0, 2, 7) gives (10, 2, 20).
  Vec3 FollowedPosition() { return Tank().GetTransform().TransformPoint(Offset()); }

  TestWorld world;
};

TEST_F(CameraRig, TheViewsFollowTheLevelsPhases) {
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
  EXPECT_TRUE(InView(kFinishOffset, kFinishRotation)) << "the game opens in the home view";
  EXPECT_TRUE(VecNear(Rig().GetTransform().Position(), Vec3(0.0f))) << "at the origin until it has a target";

  FollowTank();
  world.StepFrames(1);
  EXPECT_TRUE(VecNear(Rig().GetTransform().Position(), FollowedPosition(), 1e-3f))
      << "the offset is in the tank's own space";
  EXPECT_TRUE(VecNear(Rig().GetTransform().Position(), Vec3(10, 2, 20), 1e-3f)) << "turned with the tank";

  Raise("GameplayStart");
  // The checks straddle the steps of the opening move: 0.75 s is still inside the 0.8 s wait, 1.1
  // s is the turning point at z = -2, and 1.42 s is just past the end at 1.4 s.
  world.StepSeconds(0.75);
  EXPECT_TRUE(InView(kFinishOffset, kFinishRotation)) << "the home view holds for 0.8 s";
  world.StepSeconds(0.35);
  EXPECT_TRUE(VecNear(Offset(), Vec3(kStopOffset.x, kStopOffset.y, -2.0f), 0.05f))
      << "1.1 s in, the dip reaches two units behind the tank";
  world.StepSeconds(0.32);
  EXPECT_TRUE(InView(kStopOffset, kStopRotation)) << "1.4 s in, the stop view";

  // One event with the view it leads to and the seconds the move there takes.
  struct Phase {
    const char* channel;
    Vec3 offset;
    Vec3 rotation;
    double seconds;
  };
  // Each move starts from the view the row before it left, so the rows form a chain: stop to
  // drive, back to stop, to drive again, then to the finish.
  const Phase phases[] = {
      {"PlatformCleared", kDriveOffset, kDriveRotation, 0.6},
      {"TankStopped", kStopOffset, kStopRotation, 0.6},
      {"PlatformCleared", kDriveOffset, kDriveRotation, 0.6},
      {"LevelComplete", kFinishOffset, kFinishRotation, 0.5},
  };
  for (const Phase& phase : phases) {
    // Read before the event is raised, so that it is the true starting point of the move.
    const Vec3 from = Offset();
    Raise(phase.channel);
    world.StepSeconds(phase.seconds / 2.0);
    // For the first row the middle of (0.5, 3, -6) and (1, 4, -9) is (0.75, 3.5, -7.5). An eased
    // move could pass the end check but would have to be at this point at half time too.
    EXPECT_TRUE(VecNear(Offset(), (from + phase.offset) * 0.5f, 0.05f)) << phase.channel << ": linear, half way";
    // The extra 0.02 s is a little more than one frame at 60 frames a second, so the last step of
    // the move is surely done.
    world.StepSeconds(phase.seconds / 2.0 + 0.02);
    EXPECT_TRUE(InView(phase.offset, phase.rotation)) << phase.channel;
    EXPECT_TRUE(VecNear(Rig().GetTransform().Position(), FollowedPosition(), 1e-3f)) << phase.channel;
  }

  Raise("Restart");
  // No frame is stepped after the event, so the reset has to happen inside the event's own
  // handlers.
  EXPECT_TRUE(InView(kFinishOffset, kFinishRotation)) << "a restart is the home view at once";
  EXPECT_TRUE(VecNear(Rig().GetTransform().Position(), Vec3(0.0f)));
}

TEST_F(CameraRig, ATankStoppedDuringTheDipGlidesStraightToTheStopView) {
  FollowTank();
  Raise("GameplayStart");
  // The dip starts at 0.8 s, so this is 0.1 s into it, before its turning point at 1.1 s.
  world.StepSeconds(0.9);
  const Vec3 atStop = Offset();
  ASSERT_LT(atStop.z, kFinishOffset.z) << "the dip is under way";
  Raise("TankStopped");
  // Half of the 0.6 s glide. The midpoint is taken from the offset read at the stop, so a dip that
  // kept writing its own offset would show here.
  world.StepSeconds(0.3);
  EXPECT_TRUE(VecNear(Offset(), (atStop + kStopOffset) * 0.5f, 0.05f)) << "over 0.6 s from where the dip was";
  world.StepSeconds(0.32);
  EXPECT_TRUE(InView(kStopOffset, kStopRotation));
  // Runs to about 2.5 s after the start, well past 1.4 s, when the dip would have ended by itself.
  world.StepSeconds(1.0);
  EXPECT_TRUE(InView(kStopOffset, kStopRotation)) << "the rest of the dip never comes back";
}

TEST_F(CameraRig, ZoomingNarrowsTheViewAndPullsTheDriveViewBackToTheStopView) {
  FollowTank();
  Raise("PlatformCleared");
  // Longer than the 0.6 s move, so the zoom starts from a settled drive view.
  world.StepSeconds(1.0);
  ASSERT_TRUE(InView(kDriveOffset, kDriveRotation));

  Raise("ZoomIn");
  world.StepSeconds(0.38);
  // The scene gives the camera no field of view, so 60 is the value it has by itself, and nothing
  // may have touched it yet.
  EXPECT_FLOAT_EQ(FieldOfView(), 60.0f) << "the zoom waits 0.4 s";
  // Reaches 0.93 s after the event, past the 0.4 s wait plus the 0.3 s of narrowing.
  world.StepSeconds(0.25 + kZoomSpeed);
  EXPECT_TRUE(InView(kStopOffset, kStopRotation)) << "a zoom from the drive view goes back to the stop view";
  EXPECT_NEAR(FieldOfView(), kZoom, 1e-3f);

  Raise("ZoomOut");
  world.StepSeconds(0.4 + kZoomSpeed + 0.02);
  EXPECT_NEAR(FieldOfView(), 60.0f, 1e-3f);

  Raise("ZoomOut");
  // Checked on each frame, because a change that comes and goes again within the second would be
  // missed by a look at the end.
  for (int frame = 0; frame < 60; ++frame) {
    world.StepFrames(1);
    ASSERT_NEAR(FieldOfView(), 60.0f, 1e-4f) << "a zoom-out when not zoomed changes nothing to see";
  }
}

TEST_F(CameraRig, ARestartDuringAZoomLeavesTheNormalFieldOfView) {
  FollowTank();
  Raise("ZoomIn");
  // Half way through the 0.4 s wait, while the narrowing is still pending. The second after the
  // restart is long enough for it to have run in full.
  world.StepSeconds(0.2);
  Raise("Restart");
  world.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(FieldOfView(), 60.0f) << "the zoom's delayed narrowing does not come after the restart";
}

TEST_F(CameraRig, TheDestroyedTankIsLeftBehindUntilTheNextTarget) {
  FollowTank();
  world.StepFrames(1);
  // Start position and wreck position are read before the event, because the expected end is
  // measured from them. Here the rig stands at (10, 2, 20) and the tank at (3, 0, 20) facing +x,
  // so the point looked at is (4, -1, 20).
  const Vec3 before = Rig().GetTransform().Position();
  const engine::Transform& tank = Tank().GetTransform();
  const Vec3 wreck = tank.Position();
  const Vec3 lookedAt = wreck - Vec3(0, 1, 0) + tank.Forward();
  Raise("TankDestroyed");
  world.StepSeconds(0.55);
  // Three up and one back along the tank's own axes: (10, 2, 20) becomes (9, 5, 20).
  const Vec3 after = before + 3.0f * tank.Up() - tank.Forward();
  EXPECT_TRUE(VecNear(Rig().GetTransform().Position(), after, 1e-3f)) << "up and back over the wreck";
  // The turn aims from where the rig is on its first frame, a thirtieth into its move.
  EXPECT_NEAR(engine::AngleBetween(Rig().GetTransform().Forward(), lookedAt - before), 0.0f, 2.5f)
      << "turned to just ahead of and below the wreck";
  EXPECT_EQ(Movement().Target(), nullptr);

  // Moves the tank far off, so a rig that still followed it would jump away from its place over
  // the wreck.
  Tank().GetTransform().SetPosition(Vec3(50, 0, 0));
  world.StepFrames(2);
  EXPECT_TRUE(VecNear(Rig().GetTransform().Position(), after, 1e-3f)) << "no longer following";

  Raise("TankDestroyed");
  world.StepFrames(2);
  EXPECT_TRUE(VecNear(Rig().GetTransform().Position(), after, 1e-3f)) << "a second destruction has nothing to leave";

  Raise("Continue");
  world.StepFrames(2);
  EXPECT_TRUE(VecNear(Rig().GetTransform().Position(), Vec3(0.0f))) << "Continue brings it back to the origin";
  EXPECT_TRUE(VecNear(Offset(), kFinishOffset));
  // The swing turned the rig itself and not just its camera, so Continue has to undo that turn as
  // well. The quaternion is the identity, written with w first.
  EXPECT_NEAR(engine::AngleBetween(Rig().GetTransform().Rotation(), engine::Quat(1, 0, 0, 0)), 0.0f, 1e-3f);

  FollowTank();
  world.StepFrames(1);
  EXPECT_TRUE(VecNear(Rig().GetTransform().Position(), FollowedPosition(), 1e-3f)) << "follows the new target";
}

TEST_F(CameraRig, ATargetDestroyedWithoutWordLeavesTheRigStanding) {
  FollowTank();
  world.StepFrames(1);
  const Vec3 standing = Rig().GetTransform().Position();
  // No TankDestroyed is raised here: the rig has to notice by itself that its target is gone, drop
  // it and stay where it last stood.
  engine::Destroy(&Tank());
  world.StepFrames(3);
  EXPECT_EQ(Movement().Target(), nullptr);
  EXPECT_TRUE(VecNear(Rig().GetTransform().Position(), standing));
  Raise("TankDestroyed");
  // Forty frames outlast the half-second swing, so a swing started without a target would be seen.
  world.StepFrames(40);
  EXPECT_TRUE(VecNear(Rig().GetTransform().Position(), standing)) << "no wreck to swing over";
}

TEST_F(CameraRig, ReEnablingLeavesOneSubscriptionPerChannel) {
  const char* channels[] = {
      "TankStopped",        "ZoomIn",  "Restart",  "PlatformCleared", "LevelComplete", "GameplayStart",
      "SystemsInitialized", "ZoomOut", "Continue", "TankDestroyed"};
  std::map<std::string, std::size_t> before;
  // The counts take in listeners of any component on the channel, so they are compared with the
  // state before the toggling and not with a fixed number.
  for (const char* name : channels) before[name] = Channel<SimpleEvent>(name).listeners.size();
  auto* rotation = Camera().GetComponent<CameraRotation>();
  // Off and on twice: a subscription left behind at disabling, or added twice at enabling, would
  // raise a count with each round.
  for (int i = 0; i < 2; ++i) {
    rotation->SetEnabled(false);
    Movement().SetEnabled(false);
    rotation->SetEnabled(true);
    Movement().SetEnabled(true);
  }
  for (const char* name : channels) EXPECT_EQ(Channel<SimpleEvent>(name).listeners.size(), before[name]) << name;

  // The movement component stays enabled; what is checked is that the camera keeps its home
  // rotation although the event for the drive view was raised.
  rotation->SetEnabled(false);
  Raise("PlatformCleared");
  world.StepSeconds(1.0);
  EXPECT_TRUE(LooksAlong(kFinishRotation)) << "a disabled camera hears nothing";
}

TEST_F(CameraRig, AShakeMovesTheCameraUnderTheRigAndANewOneReplacesIt) {
  const Vec3 rest = Camera().GetTransform().LocalPosition();
  Rig().GetComponent<Brenvik::CameraShakeInvoker>()->Shake();
  float farthest = 0.0f;
  // Fifteen frames are half of the configured 0.5 s, so the shake is still running when the next
  // one comes.
  for (int frame = 0; frame < 15; ++frame) {
    world.StepFrames(1);
    const Vec3 away = Camera().GetTransform().LocalPosition() - rest;
    // The limit holds for each axis by itself; the length of the whole displacement may be greater
    // than 0.2.
    ASSERT_LE(glm::max(glm::abs(away.x), glm::max(glm::abs(away.y), glm::abs(away.z))), 0.2f + 1e-4f);
    farthest = std::max(farthest, glm::length(away));
  }
  EXPECT_GT(farthest, 0.01f) << "the config's strength reaches the camera";

  // The vector carries duration, strength and vibrato in that order: one second, 0.1 and 10. The
  // first shake had about 0.25 s left, so one still running after 0.6 s must be the new one.
  Channel<Vector3Event>("CameraShake").Invoke(Vec3(1.0f, 0.1f, 10.0f));
  world.StepSeconds(0.6);
  EXPECT_TRUE(Rig().GetComponent<Brenvik::CameraShaker>()->Shaking()) << "the new shake runs its own second";
  world.StepSeconds(0.45);
  EXPECT_FALSE(Rig().GetComponent<Brenvik::CameraShaker>()->Shaking());
  EXPECT_TRUE(VecNear(Camera().GetTransform().LocalPosition(), rest)) << "and leaves the camera at rest";

  Channel<Vector3Event>("CameraShake").Invoke(Vec3(1.0f, 0.3f, 10.0f));
  world.StepFrames(10);
  Channel<Vector3Event>("CameraShake").Invoke(Vec3(0.0f, 0.0f, 0.0f));
  // Looked at without stepping a frame, so the camera has to be put back as the event is handled.
  EXPECT_TRUE(VecNear(Camera().GetTransform().LocalPosition(), rest)) << "an empty shake stops the running one";
}

TEST_F(CameraRig, TheGreenScreenSwitchesTheBackground) {
  auto* camera = Camera().GetComponent<engine::Camera>();
  Raise("DeactivateEnvironment");
  EXPECT_EQ(camera->ClearFlags(), engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(camera->BackgroundColor(), engine::Color(0, 1, 0, 1));
  Raise("ActivateEnvironment");
  EXPECT_EQ(camera->ClearFlags(), engine::CameraClearFlags::Skybox);
  // Switches to the green background again first; otherwise the skybox would already be there and
  // Start would prove nothing.
  Raise("DeactivateEnvironment");
  Raise("Start");
  EXPECT_EQ(camera->ClearFlags(), engine::CameraClearFlags::Skybox);
}

TEST(CameraRigPoints, TheRotationPointIsAnnouncedOnceBeforeItsFirstFrame) {
  TestWorld world;
  world.Load(TestData().Shared("shared/channels.json", kChannels).Scene("Game", kRigScene)).Start();
  // The listener is added between Start and the first frame, in time for the announcement. Three
  // frames then show that it is not repeated.
  std::vector<SceneObject*> heard;
  world.Assets()
      .Find<SceneObjectEvent>("RotationPointSpawned")
      ->eventHappen.AddListener(
          engine::Callback<SceneObject*>::Function([&](SceneObject* point) { heard.push_back(point); }));
  world.StepFrames(3);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], &world.Scenes().ActiveScene().Root(0).Child(0));
}

}  // namespace

namespace {

TEST(ShippedCameraRig, TheGamesCameraFollowsTheSpawnedTank) {
  TestWorld world;
  // Load hands back its errors, and each is reported as a failure without ending the test.
  for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
  world.Start(0);
  // Gives the scene time to load and the tank time to spawn and become the target.
  world.StepSeconds(3.0);
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  auto* rig = camera->GetComponentInParent<CameraMovement>();
  ASSERT_NE(rig, nullptr) << "the main camera hangs on the rig";
  ASSERT_NE(rig->Target(), nullptr) << "following the tank";
  // The same relation the fixture checks with FollowedPosition, here with whatever offset is
  // current.
  EXPECT_TRUE(VecNear(rig->GetTransform().Position(), rig->Target()->TransformPoint(rig->TargetOffset()), 1e-3f));
  EXPECT_TRUE(rig->Target()->CompareTag("Player")) << "the spawned tank, named while the scene was loading";
}

}  // namespace
