/*
 * Tests the tank's missile from aim to blast: where the launcher aims, what the flight passes,
 * what the explosion does to objects around its end, and what a restart in mid-flight leaves
 * behind. The fixture starts a world with targets around one blast point and makes Level the
 * parent for spawned objects. Some tests fire a rocket straight from the template, others go
 * through the launcher or its channel. Results are read after stepping the world, because flight,
 * blast and removal take simulated time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DataError.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/enemies/SoldierDie.h"
#include "game/level/LevelParent.h"
#include "game/player/MissileLauncher.h"
#include "game/player/PlayerMissile.h"
#include "game/player/RecoilHandler.h"
#include "game/vehicles/ExplosiveObject.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using engine::Vec3;
using player_testing::PlayerData;
using player_testing::PlayerWorld;

// Around the point (0, 1, 12): a crate of five hits and a barrel of three within the blast's
// radius of 3, a free box on a body at the edge, and a crate of one hit the missile passes on its
// way there; two soldiers within the radius, of two hits and of five.
const std::string kBlastScene = R"(,
    {"name": "Crate", "transform": {"position": [1, 1, 12]},
     "components": [{"type": "BoxCollider"}, {"type": "ExplosiveObject", "_noHits": 5}]},
    {"name": "Barrel", "transform": {"position": [-1, 1, 12]},
     "components": [{"type": "BoxCollider"}, {"type": "ExplosiveObject", "_noHits": 3}]},
    {"name": "Box", "transform": {"position": [0, 1, 13.5]},
     "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]},
    {"name": "On The Way", "transform": {"position": [0, 1, 6]},
     "components": [{"type": "BoxCollider"}, {"type": "ExplosiveObject", "_noHits": 1}]})" +
                                std::string(player_testing::Soldier("Weak", "[-1.5, 0, 10.5]", 2)) +
                                player_testing::Soldier("Strong", "[1.5, 0, 10.5]", 5);

class PlayerMissiles : public testing::Test {
 protected:
  // The world has to be loaded before this body runs, since the level parent is an object of its
  // scene.
  PlayerMissiles() : game(PlayerData(kBlastScene)) { Brenvik::LevelParent::Set(&game.Root("Level").GetTransform()); }

  // Bypasses the launcher, so a test picks both ends of the flight and needs no aiming. The rocket
  // is made under Level, as a child and not as a root, and stands still until Move is called.
  // Don't keep the returned reference past the end of the flight, when the rocket is removed.
  Brenvik::PlayerMissile& Fire(const Vec3& from, const Vec3& to) {
    engine::SceneObject& rocket = engine::Instantiate(*game.world.Assets().FindTemplate("Rocket"), from,
                                                      engine::kIdentityRotation, &game.Root("Level").GetTransform());
    auto& missile = *rocket.GetComponent<Brenvik::PlayerMissile>();
    missile.Move(to);
    return missile;
  }
  // Null means that the object is gone or being destroyed, which is how the tests see that
  // something with no hits left has exploded.
  Brenvik::ExplosiveObject* Explosive(const std::string& name) {
    engine::SceneObject* root = game.FindRoot(name);
    return root != nullptr ? root->GetComponent<Brenvik::ExplosiveObject>() : nullptr;
  }
  // Needs a live Tank root; Root throws once the tank has been destroyed.
  Brenvik::MissileLauncher& Launcher() {
    return *game.Root("Tank").GetTransform().Find("Launcher")->GetComponent<Brenvik::MissileLauncher>();
  }

  PlayerWorld game;
};

TEST_F(PlayerMissiles, PassThroughOnTheWayAndBlastPowerAndPushAtTheEnd) {
  Fire(Vec3(0, 1, 2), Vec3(0, 1, 12));
  // The flight covers 10 units, from z 2 to z 12, and ends between this check at 0.45 s and the
  // next at 0.55 s. By now the rocket has passed the crate at z 6 without setting it off.
  game.world.StepSeconds(0.45);
  ASSERT_NE(Explosive("On The Way"), nullptr);
  EXPECT_FALSE(Explosive("On The Way")->Exploded()) << "only the blast counts";
  EXPECT_FLOAT_EQ(Explosive("Crate")->NoHits(), 5.0f);
  game.world.StepSeconds(0.1);
  // Worked out for the crate: 5 hits less the power of 2 less 1 for the explosion itself leaves 2.
  // The barrel's 3 hits are used up by the same sum, 3 - 2 - 1 = 0.
  EXPECT_FLOAT_EQ(Explosive("Crate")->NoHits(), 2.0f) << "power 2, then the one hit it takes";
  EXPECT_EQ(Explosive("Barrel"), nullptr) << "3 hits are within power + 1";
  EXPECT_FALSE(Explosive("On The Way")->Exploded()) << "outside the radius";
  // Soldiers lose the power alone, without the extra hit: Weak goes from 2 to 0 and dies, Strong
  // from 5 to 3.
  EXPECT_EQ(game.FindRoot("Weak"), nullptr) << "fewer hits left than the power: dead, his body in his place";
  EXPECT_EQ(game.Root("Strong").GetComponent<Brenvik::SoldierDie>()->BulletsLeft(), 3) << "loses the power's hits";
  game.world.StepFrames(2);
  // The box spans z 13.25 to 13.75 and looks along +z. A push from 3 units ahead of its centre
  // starts at z 16.5 and reaches back to 13.5, so it touches just the front half and drives the
  // box towards -z.
  const engine::Rigidbody& box = *game.Root("Box").GetComponent<engine::Rigidbody>();
  // Away from a point the radius ahead of it: the push comes only through the part of the body
  // within the radius of that point, so it is small here.
  EXPECT_LT(box.Velocity().z, 0.0f) << "pushed back along its own forward";
  EXPECT_NEAR(box.Velocity().x, 0.0f, 1e-4f);
  EXPECT_EQ(game.CountRoots("Rocket(Clone)"), 0);
  EXPECT_EQ(game.Root("Level").ChildCount(), 1u) << "the explosion effect, under the level";
}

// The flight ends at the front face of the tank's box collider, z 1.5, half a unit above its top
// edge. That is well inside the radius of 3, so distance can't be what spares the tank. The added
// ExplosiveObject gives the blast something on the tank to set off.
TEST_F(PlayerMissiles, TheBlastNeverHarmsTheTankThatFiredIt) {
  auto& armour = game.Root("Tank").AddComponent<Brenvik::ExplosiveObject>();
  Fire(Vec3(0, 1, 4), Vec3(0, 1, 1.5));
  game.world.StepSeconds(0.5);
  EXPECT_FALSE(armour.Exploded());
  EXPECT_NE(game.FindRoot("Tank"), nullptr);
}

TEST_F(PlayerMissiles, WithNothingUnderTheCrosshairTheMissileFlies20UnitsAlongTheRay) {
  engine::Camera& camera = *engine::Camera::Main();
  // Minus 30 degrees about x tilts the view upwards, over all the targets. From the camera at (0,
  // 1, -6) the point 20 units along the middle ray lies near (0, 11, 11.3).
  camera.GetTransform().SetRotation(engine::Quat(glm::radians(Vec3(-30, 0, 0))));
  game.Crosshair().SetPosition(Vec3(camera.PixelWidth() / 2.0f, camera.PixelHeight() / 2.0f, 0));
  const engine::Ray ray = camera.ScreenPointToRay(game.Crosshair().GetCrosshairPosition());
  const Vec3 expected = ray.GetPoint(20);
  EXPECT_NEAR(glm::distance(Launcher().AimPoint(), expected), 0.0f, 1e-3f);
}

TEST_F(PlayerMissiles, UnderTheCrosshairWithin15UnitsTheMissileFliesToTheHitPoint) {
  engine::Camera& camera = *engine::Camera::Main();
  camera.GetTransform().SetPosition(Vec3(0, 3, -2));
  // Aims at the centre of the crate at z 6. The ray falls 2 units over 8, so it meets the near
  // face at z 5.5 at a height of about 1.1, under 8 units from the camera.
  const Vec3 screen = camera.WorldToScreenPoint(Vec3(0, 1, 6));
  game.Crosshair().SetPosition(Vec3(screen.x, screen.y, 0));
  EXPECT_NEAR(Launcher().AimPoint().z, 5.5f, 0.05f) << "the near face of the crate on the way";
  // This ray climbs from the raised camera and passes over everything in the scene, which brings
  // back the 20 unit rule.
  const Vec3 far = camera.WorldToScreenPoint(Vec3(0, 9, 30));
  game.Crosshair().SetPosition(Vec3(far.x, far.y, 0));
  const engine::Ray ray = camera.ScreenPointToRay(game.Crosshair().GetCrosshairPosition());
  EXPECT_NEAR(glm::distance(Launcher().AimPoint(), ray.GetPoint(20)), 0.0f, 1e-3f) << "nothing within 15 units";
}

TEST_F(PlayerMissiles, ARestartDuringTheFlightBlastsNothingAndBringsTheCameraBack) {
  engine::Camera& camera = *engine::Camera::Main();
  game.Raise("MissileLaunch");
  // The test switches the camera off by hand, so finding it active at the end shows that the
  // restart turned it on again.
  camera.Owner().SetActive(false);
  game.world.StepFrames(3);
  // The one child is the rocket in flight; without it the rest of the test would prove nothing.
  ASSERT_EQ(game.Root("Level").ChildCount(), 1u);
  // The restart: the level and the tank go, a new level is built in their place.
  engine::Destroy(&game.Root("Level"));
  engine::Destroy(&game.Root("Tank"));
  // A copy of the childless Crosshair serves as the new level. It becomes the level parent before
  // the next frame, so an explosion made by the dying rocket would show up as its child.
  engine::SceneObject& next = engine::Instantiate(game.Root("Crosshair"));
  next.SetName("Next Level");
  Brenvik::LevelParent::Set(&next.GetTransform());
  game.world.StepFrames(2);
  EXPECT_TRUE(camera.Owner().ActiveSelf());
  EXPECT_FLOAT_EQ(Explosive("Crate")->NoHits(), 5.0f);
  EXPECT_EQ(game.Root("Strong").GetComponent<Brenvik::SoldierDie>()->BulletsLeft(), 5);
  EXPECT_EQ(next.ChildCount(), 0u) << "no explosion in the new level";
}

TEST_F(PlayerMissiles, RecoilCallsDuringAKickAreIgnoredInEitherHalf) {
  engine::Transform& launcher = *game.Root("Tank").GetTransform().Find("Launcher");
  auto& recoil = *launcher.GetComponent<Brenvik::RecoilHandler>();
  // The launcher's z goes from 0 to -0.5 in 0.1 s and back in another 0.1 s. The extra calls come
  // at 0.1 s, at the turn, and at 0.15 s, on the way back. If either started a new kick, z would
  // not be 0 at 0.21 s.
  recoil.PlayRecoil();
  game.world.StepSeconds(0.1);
  EXPECT_NEAR(launcher.LocalPosition().z, -0.5f, 0.02f);
  recoil.PlayRecoil();
  game.world.StepSeconds(0.05);
  recoil.PlayRecoil();
  game.world.StepSeconds(0.06);
  EXPECT_NEAR(launcher.LocalPosition().z, 0.0f, 1e-4f) << "back, not kicked again";
  recoil.PlayRecoil();
  game.world.StepSeconds(0.1);
  EXPECT_NEAR(launcher.LocalPosition().z, -0.5f, 0.02f) << "a call after the return kicks again";
}

TEST(PlayerMissileSettings, ADistanceThatIsNotPositiveIsRefusedWhileTheDataLoads) {
  testing_support::TestWorld world;
  // The third argument replaces the rocket's speed and distance fields. TryLoad hands the errors
  // back, so the test can check which field the first one names.
  const std::vector<engine::DataError> errors = world.TryLoad(PlayerData("", 5, R"("_speed": 0.5, "_distance": 0)"));
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front().Where().field, "_distance");
}

}  // namespace
