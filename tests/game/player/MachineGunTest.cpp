/*
 * Tests the tank's gun and its bullets in two separate set-ups. The gun tests raise touch and
 * level events and follow the magazine count, the firing flag and the barrel's spin through shots,
 * reloads, zooms and locks. The bullet tests leave the gun out: they create bullets by hand and
 * check what the flight hits. The gun fires only once TankStopped has been raised, so nearly every
 * gun test begins with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DataError.h"
#include "game/enemies/SoldierDie.h"
#include "game/level/LevelParent.h"
#include "game/player/BulletsLauncher.h"
#include "game/player/PlayerBullet.h"
#include "game/vehicles/ExplosiveObject.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using player_testing::PlayerData;
using player_testing::PlayerWorld;

// The tank stands (no drive); a magazine of five, a reload of one second.
class MachineGun : public testing::Test {
 protected:
  MachineGun() : game(PlayerData()) {}

  Brenvik::BulletsLauncher& Gun() {
    return *game.Root("Tank").GetTransform().Find("Gun Mount")->GetComponent<Brenvik::BulletsLauncher>();
  }
  int Bullets() { return game.Variable("NumberOfBullets"); }
  // Counts bullets still in the scene; they are clones at root level and disappear at the end of
  // their path.
  int Flying() { return game.CountRoots("Bullet(Clone)"); }
  void Press() { game.Input().touchDownEvent.Invoke(); }
  void Release() { game.Input().touchUpEvent.Invoke(); }

  PlayerWorld game;
};

TEST_F(MachineGun, TouchingWhileDrivingFiresNothingUntilTheTankStops) {
  EXPECT_EQ(game.Variable("MaxBullets"), 5);
  EXPECT_EQ(Bullets(), 5);
  Press();
  game.world.StepSeconds(0.3);
  EXPECT_EQ(Bullets(), 5);
  // No time passes between this and the next check: the finger is still down, so the stop itself
  // has to fire the first shot, taking the count from 5 to 4.
  game.Raise("TankStopped");
  EXPECT_EQ(Bullets(), 4) << "the first shot leaves at once";
  EXPECT_TRUE(Gun().BarrelSpinning());
}

// The first shot leaves on the press, so five shots need four pauses of about 0.1 s and the last
// falls near 0.4 s. The one-second reload then ends near 1.4 s: at 1.31 s the magazine is still
// empty, and at 1.46 s it has been refilled to 5 and has fired once.
TEST_F(MachineGun, AHeldMagazineEmptiesInItsShotsThenReloadsAndResumes) {
  game.Raise("TankStopped");
  Press();
  game.world.StepSeconds(0.41);
  EXPECT_EQ(Bullets(), 0) << "five shots in four pauses";
  EXPECT_EQ(Flying(), 5);
  EXPECT_EQ(game.world.Assets().Find<Brenvik::Systems::Core::Events::SimpleEvent>("BulletFired")->TimesRaised(), 5)
      << "each bullet is told";
  game.world.StepSeconds(0.9);
  EXPECT_EQ(Bullets(), 0) << "reloading";
  game.world.StepSeconds(0.15);
  EXPECT_EQ(Bullets(), 4) << "refilled and firing again";
}

TEST_F(MachineGun, ReleasingDuringTheReloadDoesNotResumeTheFire) {
  game.Raise("TankStopped");
  Press();
  // At 0.5 s the magazine is empty and the reload is running. The release comes in the middle of
  // it, and the next wait goes past its end, so a full magazine of 5 shows that the reload
  // finished and no shot followed.
  game.world.StepSeconds(0.5);
  Release();
  game.world.StepSeconds(1.2);
  EXPECT_EQ(Bullets(), 5);
  EXPECT_FALSE(Gun().Firing());
}

// The finger is never lifted here, so it is the lock and not a release that keeps the gun quiet.
// The clear comes with the magazine partly used, and 1.1 s covers the one-second reload.
TEST_F(MachineGun, AClearReloadsAndLocksTheGun) {
  game.Raise("TankStopped");
  Press();
  game.world.StepSeconds(0.15);
  game.Raise("PlatformCleared");
  EXPECT_FALSE(Gun().Firing());
  game.world.StepSeconds(1.1);
  EXPECT_EQ(Bullets(), 5);
  EXPECT_FALSE(Gun().Firing()) << "the gun is locked while the tank drives";
}

// The release does not reach the gun while zoomed, so zooming out has to check for itself whether
// a finger is still down.
TEST_F(MachineGun, ZoomingOutWithNoFingerDownStopsAFireThatWentOnThroughTheZoom) {
  game.Raise("TankStopped");
  Press();
  game.Raise("ZoomIn");
  game.world.StepFrames();
  EXPECT_TRUE(Gun().Firing()) << "zooming in does not stop the fire";
  Release();
  EXPECT_TRUE(Gun().Firing()) << "a release while zoomed belongs to the zoom crosshair";
  game.Raise("ZoomOut");
  EXPECT_FALSE(Gun().Firing());
  EXPECT_FALSE(Gun().Shooting());
}

// Counterpart of the test above: with no release in between, neither zoom-out may end the fire,
// not even the second one, which has no ZoomIn before it.
TEST_F(MachineGun, ZoomingOutWhileAFingerStillHoldsKeepsTheFire) {
  game.Raise("TankStopped");
  game.Raise("ZoomIn");
  Press();
  game.Raise("ZoomOut");
  Press();
  EXPECT_TRUE(Gun().Firing());
  game.Raise("ZoomOut");
  EXPECT_TRUE(Gun().Firing());
}

// The first release starts a 0.3 s run-down, and the second press comes 0.1 s into it. The check
// is made 0.5 s after that release, when a run-down left alive would already have stopped the
// barrel.
TEST_F(MachineGun, AnOldRunDownDoesNotStopTheSpinOfAQuickPressAgain) {
  game.Raise("TankStopped");
  Press();
  game.world.StepFrames();
  Release();
  game.world.StepSeconds(0.1);
  Press();
  game.world.StepSeconds(0.4);
  EXPECT_TRUE(Gun().BarrelSpinning());
  Release();
  game.world.StepSeconds(0.35);
  EXPECT_FALSE(Gun().BarrelSpinning()) << "the barrel runs down 0.3 s after the fire stops";
}

TEST_F(MachineGun, DisablingAndEnablingTheHandlerLeavesOneSubscriptionEach) {
  engine::SceneObject& tank = game.Root("Tank");
  tank.SetActive(false);
  tank.SetActive(true);
  game.Raise("TankStopped");
  Press();
  EXPECT_EQ(Bullets(), 4) << "one shot, not two";
}

// A plain test without the fixture, because the fixture would first load a world with a valid
// magazine. Each bad value gets a fresh world, and the error has to name the field.
TEST(MachineGunSettings, AMagazineOfNoBulletsIsRefusedWhileTheDataLoads) {
  for (const int magazine : {0, -3}) {
    testing_support::TestWorld world;
    const std::vector<engine::DataError> errors = world.TryLoad(PlayerData("", magazine));
    ASSERT_FALSE(errors.empty()) << magazine;
    EXPECT_EQ(errors.front().Where().field, "_magazineSize");
    EXPECT_NE(errors.front().Problem().find("must be greater than 0"), std::string::npos) << errors.front().what();
  }
}

// Bullets fired by hand from z = 2 along +z, against what a test places ahead.
class Bullets : public testing::Test {
 protected:
  Bullets() : game(PlayerData(Targets())) { Brenvik::LevelParent::Set(&game.Root("Level").GetTransform()); }
  // Creates a bullet facing +z and starts its flight, which the launcher would otherwise do. The
  // returned reference is good only until the bullet reaches the end of its path and is removed.
  Brenvik::PlayerBullet& Shoot(float x) {
    engine::SceneObject& bullet = engine::Instantiate(*game.world.Assets().FindTemplate("Bullet"),
                                                      engine::Vec3(x, 1, 2), engine::kIdentityRotation);
    auto& flight = *bullet.GetComponent<Brenvik::PlayerBullet>();
    flight.Move();
    return flight;
  }
  float HitsLeft(const std::string& name) { return game.Root(name).GetComponent<Brenvik::ExplosiveObject>()->NoHits(); }

  // A barrel at x = 0 with a soldier right behind it; a box tagged "Player" at x = 4 with a crate
  // behind; a soldier of two hits in the open at x = -4; an enemy rocket at x = 8.
  static std::string Targets() {
    return R"(,
      {"name": "Barrel", "transform": {"position": [0, 1, 10]},
       "components": [{"type": "BoxCollider"}, {"type": "ExplosiveObject", "_noHits": 3}]},
      {"name": "Friend", "tag": "Player", "transform": {"position": [4, 1, 8]}, "components": [{"type": "BoxCollider"}]},
      {"name": "Far Crate", "transform": {"position": [4, 1, 12]},
       "components": [{"type": "BoxCollider"}, {"type": "ExplosiveObject", "_noHits": 3}]},
      {"name": "Rocket", "transform": {"position": [8, 1, 9]}, "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.2},
        {"type": "EnemyMissile", "_speed": 1, "_distance": 1}]})" +
           player_testing::Soldier("Hidden", "[0, 0, 11.5]", 2) + player_testing::Soldier("Open", "[-4, 0, 10]", 2);
  }
  Brenvik::SoldierDie& SoldierNamed(const std::string& name) {
    return *game.Root(name).GetComponent<Brenvik::SoldierDie>();
  }

  PlayerWorld game;
};

TEST_F(Bullets, TheLookAheadRayDealsTheOneHitBeforeTheBulletArrives) {
  Brenvik::PlayerBullet& bullet = Shoot(0);
  // The hit is already counted here, taking the barrel from 3 to 2. The second wait lets the
  // bullet finish its path, and the unchanged 2 shows that its arrival does not count again.
  game.world.StepSeconds(0.1);
  EXPECT_TRUE(bullet.Spent()) << "the barrel is within 5 units at z = 4";
  EXPECT_FLOAT_EQ(HitsLeft("Barrel"), 2.0f);
  game.world.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(HitsLeft("Barrel"), 2.0f) << "one bullet, one hit";
  EXPECT_EQ(SoldierNamed("Hidden").BulletsLeft(), 2) << "the barrel shields the soldier behind it";
  EXPECT_EQ(game.CountRoots("Bullet(Clone)"), 0) << "gone at the end of its path";
}

TEST_F(Bullets, PassThroughWhatIsTaggedPlayer) {
  // The box tagged Player stands at z = 8, in front of the crate at z = 12; the crate going from 3
  // to 2 shows that the bullet went through the box.
  Shoot(4);
  game.world.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(HitsLeft("Far Crate"), 2.0f);
}

TEST_F(Bullets, EachBulletIsOneHitAndTheLastKillsTheSoldier) {
  Shoot(-4);
  game.world.StepSeconds(0.2);
  EXPECT_EQ(SoldierNamed("Open").BulletsLeft(), 1);
  EXPECT_FALSE(SoldierNamed("Open").IsDead());
  Shoot(-4);
  game.world.StepSeconds(0.2);
  EXPECT_EQ(game.FindRoot("Open"), nullptr) << "dead, and replaced by his body";
  EXPECT_EQ(game.CountRoots("Body(Clone)"), 1);
}

TEST_F(Bullets, ShootDownEnemyRockets) {
  Shoot(8);
  game.world.StepSeconds(0.2);
  EXPECT_EQ(game.FindRoot("Rocket"), nullptr);
}

}  // namespace
