/*
 * Tests how the tank drives, halts in a stop zone, starts again after a clear, slows down and
 * freezes during a zoom. Each test raises channels or touch events on the shared player world,
 * steps time and reads the tank's z or its drive speed. Full speed is 6 units a second and slow
 * motion 2. Several tests first bring the tank to a complete stop, because the same event has a
 * different effect on a standing tank than on a driving one.
 */
#include <gtest/gtest.h>

#include "game/enemies/SoldierDie.h"
#include "game/player/ForwardMove.h"
#include "game/player/PlayerSpeedHandler.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using player_testing::PlayerData;
using player_testing::PlayerWorld;

// The tank, and a stop zone 6 units ahead of it.
class Driving : public testing::Test {
 protected:
  // The extra objects start with a comma because they are appended to the object list that
  // PlayerData already holds. The soldier stands aside at x = 8 and dies of one hit, so a single
  // TakeDamage is enough to end him.
  Driving()
      : game(PlayerData(R"(, {"name": "Stop Zone", "tag": "StopZone", "transform": {"position": [0, 0, 6]},
          "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 2, 0.5]}]})" +
                        player_testing::Soldier("Soldier", "[8, 0, 30]", 1))) {}

  engine::Transform& Tank() { return game.Root("Tank").GetTransform(); }
  Brenvik::PlayerSpeedHandler& Speeds() { return *game.Root("Tank").GetComponent<Brenvik::PlayerSpeedHandler>(); }
  Brenvik::SoldierDie& Soldier() { return *game.Root("Soldier").GetComponent<Brenvik::SoldierDie>(); }
  Brenvik::ForwardMove& Drive() { return *game.Root("Tank").GetComponent<Brenvik::ForwardMove>(); }
  float Z() { return Tank().Position().z; }
  // Drives into the stop zone and waits until the stop tween has run the speed down.
  void DriveToTheStop() {
    game.Raise("GameplayStart");
    game.world.StepSeconds(2.0);
    // A failed ASSERT here leaves only this helper; the calling test carries on with its next
    // line.
    ASSERT_FALSE(Drive().Driving());
    ASSERT_FLOAT_EQ(Drive().Speed(), 0.0f);
  }

  PlayerWorld game;
};

TEST_F(Driving, StandsUntilGameplayStartsThenDrivesAtOnceAndHaltsInTheStopZone) {
  // The drive's first step (at its start, before the pause) is the only one.
  game.world.StepFrames();
  const float standing = Z();
  game.world.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Z(), standing);
  // The crosshair controller's zoom-out on gameplay start resumes the drive at once.
  game.Raise("GameplayStart");
  game.world.StepSeconds(0.5);
  // Half a second at 6 units a second is 3 units; the tolerance leaves room for about one and a
  // half frames at 60 a second.
  EXPECT_NEAR(Z() - standing, 3.0f, 0.15f);
  game.world.StepSeconds(1.5);
  const float stopped = Z();
  EXPECT_LT(stopped, 6.0f) << "the tank's box meets the zone before its centre does";
  EXPECT_FALSE(game.Root("Tank").Child(0).ActiveSelf()) << "the crew figure hides at a platform";
  game.world.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(Z(), stopped);
}

// Times from the clear: at 0.45 s the tank still stands, at 1.05 s it is about 0.55 s into its
// acceleration, and at 2.05 s it is well past the 1.5 s at which full speed is due.
TEST_F(Driving, AfterAClearItStandsHalfASecondThenReachesItsSpeedWithinASecond) {
  DriveToTheStop();
  const float stopped = Z();
  game.Raise("PlatformCleared");
  game.world.StepSeconds(0.45);
  EXPECT_FLOAT_EQ(Z(), stopped);
  EXPECT_TRUE(game.Root("Tank").Child(0).ActiveSelf());
  EXPECT_FLOAT_EQ(Drive().TiresRotationSpeed(), 0.0f);
  game.world.StepSeconds(0.6);
  EXPECT_GT(Drive().Speed(), 0.0f);
  EXPECT_LT(Drive().Speed(), 6.0f) << "still accelerating";
  game.world.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(Drive().Speed(), 6.0f);
  EXPECT_FLOAT_EQ(Drive().TiresRotationSpeed(), 2.3f);
}

TEST_F(Driving, AReleaseAtAPlatformLeavesTheSmoothStartAlone) {
  DriveToTheStop();
  game.Raise("PlatformCleared");
  game.world.StepSeconds(0.2);
  // The release falls inside the half second of standing. In the slow-down test the same event
  // restores full speed at once, which here would skip the smooth start.
  game.Input().touchUpEvent.Invoke();
  game.world.StepFrames();
  EXPECT_FLOAT_EQ(Drive().Speed(), 0.0f) << "no jump to full speed";
}

TEST_F(Driving, AReleaseUndoesASlowDown) {
  game.Raise("GameplayStart");
  game.world.StepFrames();
  Drive().SetSMSpeed();
  EXPECT_FLOAT_EQ(Drive().Speed(), 2.0f);
  game.Input().touchUpEvent.Invoke();
  EXPECT_FLOAT_EQ(Drive().Speed(), 6.0f);
}

TEST_F(Driving, ASoldierGivenToTheSlowDownEndsItWithHisDeath) {
  game.Raise("GameplayStart");
  game.world.StepFrames();
  Speeds().SetSMSpeed(&game.Root("Soldier"));
  EXPECT_FLOAT_EQ(Drive().Speed(), 2.0f);
  Soldier().TakeDamage(game.Root("Tank").GetTransform());
  EXPECT_FLOAT_EQ(Drive().Speed(), 6.0f);
}

// The slow-down subscribes to the soldier's death, so a tank destroyed first has to take that
// handler away again. The frame step lets the destruction happen before the count is compared. The
// soldier is then killed with his own transform as the source, as the tank's no longer exists.
TEST_F(Driving, ATankThatGoesBeforeTheSoldierLeavesNoHandlerOnHisDeath) {
  const std::size_t before = Soldier().onDestroy.ListenerCount();
  Speeds().SetSMSpeed(&game.Root("Soldier"));
  EXPECT_EQ(Soldier().onDestroy.ListenerCount(), before + 1);
  engine::Destroy(&game.Root("Tank"));
  game.world.StepFrames();
  EXPECT_EQ(Soldier().onDestroy.ListenerCount(), before);
  Soldier().TakeDamage(Soldier().GetTransform());
  EXPECT_TRUE(Soldier().IsDead());
}

TEST_F(Driving, ZoomFreezesTheDriveButDoesNotStartTheTankAtAPlatform) {
  game.Raise("GameplayStart");
  game.world.StepSeconds(0.85);
  game.Raise("ZoomIn");
  const float zoomed = Z();
  game.world.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Z(), zoomed);
  game.Raise("ZoomOut");
  game.world.StepSeconds(0.2);
  EXPECT_GT(Z(), zoomed);

  game.world.StepSeconds(2.0);
  const float stopped = Z();
  // The same two channels that resumed the moving tank above are raised again, now at the
  // platform, where the position must stay exactly the same.
  game.Raise("ZoomIn");
  game.Raise("ZoomOut");
  game.world.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Z(), stopped);
}

TEST_F(Driving, AClearDuringTheStopTweenDrivesOnFromTheSpeedItReached) {
  game.Raise("GameplayStart");
  game.world.StepSeconds(2.0 / 3.0 + 0.1);
  // The stop is started by hand and caught 0.2 s into its 0.5 s, while some speed is left. The
  // distance is then measured over 0.3 s, less than the half second a standing tank waits after a
  // clear, so a tank that treated this as a start from rest would not have moved. With 2 units a
  // second reached, for example, about 0.6 units are expected.
  Drive().SmoothStop(0.5f, nullptr);
  game.world.StepSeconds(0.2);
  const float reached = Drive().Speed();
  ASSERT_GT(reached, 0.0f);
  game.Raise("PlatformCleared");
  const float from = Z();
  game.world.StepSeconds(0.3);
  EXPECT_NEAR(Z() - from, reached * 0.3f, 0.05f);
}

}  // namespace
