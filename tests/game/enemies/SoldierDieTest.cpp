/*
 * Checks how soldiers take damage and die: by bullets, weighted hits, blasts, hard contacts,
 * leaving the view, or the explosion of what they ride on. Most tests make a soldier, call
 * SoldierDie directly and read its state back at once, since death takes effect inside the call
 * while the removal of the soldier and the arrival of the ragdoll need stepped frames. Told counts
 * a soldier's own notifications, and the fixture's kills and lastKill record the kill event. The
 * last test loads bad data and checks the error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoldierWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/enemies/RagdollController.h"
#include "game/enemies/SoldierDie.h"
#include "game/enemies/SoldierHitHandler.h"
#include "game/vehicles/ExplosiveObject.h"

namespace {

using Brenvik::SoldierDie;
using engine::SceneObject;
using engine::Vec3;
using soldiers_test::SoldierWorld;
using testing_support::TestData;
using testing_support::TestWorld;

class SoldierDeaths : public SoldierWorld {
 protected:
  // A soldier's death notifications, counted.
  struct Told {
    int onDestroy = 0;
    int onDestroyTransform = 0;
    int onHit = 0;
    engine::Transform* transform = nullptr;
  };
  // The listeners hold told by reference, so it has to outlive the last notification the soldier
  // can send.
  static void Listen(SoldierDie& die, Told& told) {
    die.onDestroy.AddListener(engine::Callback<>::Function([&told] { ++told.onDestroy; }));
    die.onHit.AddListener(engine::Callback<>::Function([&told] { ++told.onHit; }));
    die.onDestroyTransform.AddListener(engine::Callback<engine::Transform*>::Function([&told](engine::Transform* t) {
      ++told.onDestroyTransform;
      told.transform = t;
    }));
  }
  static float Fill(SceneObject& soldier) {
    return soldier.GetTransform().Find("Holder/Bar")->Owner().GetComponent<engine::ui::Image>()->FillAmount();
  }
  // A contact as the soldier hears it, from the ground, at `speed`.
  engine::Collision GroundContact(float speed) {
    // The ground is used as the other party because it is neither tank nor bullet; only the speed
    // differs between the cases.
    engine::Collision collision;
    collision.collider = Root("Ground").GetComponent<engine::Collider>();
    collision.transform = &Root("Ground").GetTransform();
    collision.relativeVelocity = {0.0f, speed, 0.0f};
    return collision;
  }
};

TEST_F(SoldierDeaths, ThreeBulletsKillOnceHoweverManyMoreComeInTheSameFrame) {
  SceneObject& soldier = Make("Rifleman", {1, 0, 2});
  auto& die = *soldier.GetComponent<SoldierDie>();
  Told told;
  Listen(die, told);
  // The haptics count is static and may already have been raised by earlier tests, so the check
  // compares it with this starting value.
  const int haptics = engine::Haptics::MediumImpactCount();
  const engine::Transform& bullet = Root("Wall").GetTransform();

  std::vector<float> fills;
  for (int hit = 0; hit < 3; ++hit) {
    EXPECT_FALSE(die.IsDead());
    die.TakeDamage(bullet);
    fills.push_back(Fill(soldier));
  }
  EXPECT_EQ(fills, (std::vector<float>{2.0f / 3.0f, 1.0f / 3.0f, 0.0f}));
  EXPECT_TRUE(die.IsDead()) << "dead at once, before the soldier is removed";
  EXPECT_FALSE(soldier.IsDestroying());

  // No frame has passed, so the dead soldier still exists and can be hit. Neither the two hits,
  // the two Die() calls nor the hard contact may report a second death.
  die.TakeDamage(bullet);
  die.TakeDamage(bullet, 4.0f);
  die.Die(Vec3(0.0f));
  die.Die(Vec3(0.0f), 6000, 5);
  die.OnCollisionEnter(GroundContact(100.0f));
  // Three bullets and the two late hits make five; Die() and the contact do not count as hits.
  EXPECT_EQ(told.onHit, 5) << "later hits still show";
  EXPECT_EQ(die.BulletsLeft(), 0) << "one below 0, then a weighted hit that leaves at least 1 and takes it";
  EXPECT_EQ(Fill(soldier), 0.0f);
  EXPECT_EQ(told.onDestroy, 1);
  EXPECT_EQ(told.onDestroyTransform, 1);
  EXPECT_EQ(told.transform, &soldier.GetTransform());
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(lastKill, Vec3(1, 0, 2));
  EXPECT_EQ(engine::Haptics::MediumImpactCount(), haptics + 1);

  // Until now the soldier was neither removed nor marked for removal; the stepped frames carry out
  // the swap for a body.
  world.StepFrames(2);
  EXPECT_EQ(CountUnderLevel("Body(Clone)"), 1) << "one body";
  EXPECT_EQ(CountUnderLevel("Rifleman(Clone)"), 0) << "the soldier is gone";
}

TEST_F(SoldierDeaths, AHitWorthSeveralBulletsCostsTheirWholeNumber) {
  struct Case {
    float power;
    int left;
  };
  // The power is cut down to a whole number, not rounded: 0.5 costs nothing and 2.9 costs 2,
  // leaving 1 of 3. A power of 7.5 stops at 0 left, and -2 leaves all 3.
  const std::vector<Case> cases = {{0.0f, 3}, {0.5f, 3}, {1.0f, 2}, {2.9f, 1},
                                   {3.0f, 0}, {7.5f, 0}, {-2.0f, 3}};  // nothing heals
  for (const Case& test : cases) {
    SCOPED_TRACE(test.power);
    // The soldiers of all cases stand in the same place, which does no harm because no frame is
    // stepped and so they never collide.
    auto& die = *Make("Rifleman", {0, 0, 0}).GetComponent<SoldierDie>();
    Told told;
    Listen(die, told);
    die.TakeDamage(Tank(), test.power);
    EXPECT_EQ(told.onHit, 1) << "every hit shows, worth something or not";
    EXPECT_EQ(die.BulletsLeft(), test.left);
    EXPECT_EQ(die.IsDead(), test.left == 0);
  }
}

TEST_F(SoldierDeaths, APlainDeathThrowsTheBodyBackwardsWhereverTheBlowCameFrom) {
  SceneObject& facing = Make("Rifleman", {-3, 0, 0});
  SceneObject& turned = Make("Rifleman", {3, 0, 0});
  turned.GetTransform().SetRotation(engine::EulerRotation({0, 90, 0}));
  turned.GetTransform().SetLocalScale(Vec3(1.2f));
  SceneObject& blasted = Make("Rifleman", {0, 0, 0});
  // A blow from behind would push a body forwards, and one from the left would push it to the
  // right, so moving backwards in both cases shows that the point given does not steer a plain
  // death.
  facing.GetComponent<SoldierDie>()->Die({-3, 1, -5});  // from behind
  turned.GetComponent<SoldierDie>()->Die({3, 1, 10});   // from its left
  // With the two extra arguments the point does count: the blast lies at x = -2, so the body must
  // fly towards +x.
  blasted.GetComponent<SoldierDie>()->Die({-2, 1, 0}, 2000, 5);
  world.StepFrames(1);
  // After one frame the soldiers have made way for their bodies. These follow the order of the
  // Die() calls, which is what the child indexes below rely on.
  ASSERT_EQ(CountUnderLevel("Body(Clone)"), 3);
  world.StepFrames(15);
  const SceneObject& backwards = Level().Child(0);
  const SceneObject& left = Level().Child(1);
  const SceneObject& thrown = Level().Child(2);
  EXPECT_LT(backwards.GetTransform().Position().z, -0.05f) << "away from its facing, +z";
  EXPECT_LT(left.GetTransform().Position().x, 2.95f) << "away from its facing, +x";
  EXPECT_EQ(left.GetTransform().LocalScale(), Vec3(1.2f)) << "the soldier's scale";
  EXPECT_GT(thrown.GetTransform().Position().x, 0.05f) << "away from the blast";
}

TEST_F(SoldierDeaths, AHardContactKillsAlwaysAndAContactOutOfViewOnlyOnceAwake) {
  struct Case {
    const char* where;
    Vec3 at;
    bool awake;
    float speed;
    bool dies;
  };
  // The camera stands at (0, 2, -5) looking along +z.
  const std::vector<Case> cases = {
      {"in view, soft", {0, 0, 5}, true, 1, false},
      {"in view, hard", {0, 0, 5}, false, 9, true},
      {"aside, asleep", {30, 0, 5}, false, 1, false},
      {"aside, awake", {30, 0, 5}, true, 1, true},
      {"behind the camera, asleep", {0, 0, -10}, false, 1, false},
      {"behind the camera, awake", {0, 0, -10}, true, 1, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.where);
    auto& die = *Make("Rifleman", test.at).GetComponent<SoldierDie>();
    if (test.awake) die.StartCheckingScreenPos();
    die.OnCollisionEnter(GroundContact(test.speed));
    EXPECT_EQ(die.IsDead(), test.dies);
  }
}

TEST_F(SoldierDeaths, TheCameraIsLookedUpAgainWhenItWasOffAtTheSoldiersCreation) {
  auto& camera = *Root("Main Camera").GetComponent<engine::Camera>();
  camera.SetEnabled(false);
  // The soldier is made while no camera is enabled, at the spot that counts as aside in the cases
  // above. The same soft contact must spare him now and kill him once the camera is back, so a
  // failed lookup may not be remembered.
  auto& die = *Make("Rifleman", {30, 0, 5}).GetComponent<SoldierDie>();
  die.StartCheckingScreenPos();
  die.OnCollisionEnter(GroundContact(1));
  EXPECT_FALSE(die.IsDead()) << "without a main camera nothing is out of view";
  camera.SetEnabled(true);
  die.OnCollisionEnter(GroundContact(1));
  EXPECT_TRUE(die.IsDead());
}

TEST_F(SoldierDeaths, TheHealthBarShowsWhenWokenAndTurnsToTheCamera) {
  SceneObject& soldier = Make("Rifleman", {4, 0, 6});
  SceneObject& holder = soldier.GetTransform().Find("Holder")->Owner();
  EXPECT_FALSE(holder.ActiveSelf());
  soldier.GetComponent<SoldierDie>()->ActivateHealthBar();
  // The bar turns during a frame, so its direction can be checked only after a step.
  world.StepFrames(1);
  ASSERT_TRUE(holder.ActiveInHierarchy());
  const Vec3 toCamera =
      glm::normalize(Root("Main Camera").GetTransform().Position() - holder.GetTransform().Position());
  // A dot product above 0.999 allows a deviation of about 2.5 degrees.
  EXPECT_GT(glm::dot(holder.GetTransform().Forward(), toCamera), 0.999f);
}

TEST_F(SoldierDeaths, ASoldierRidingAnExplosiveObjectDiesWhenItExplodes) {
  SceneObject& car = Make("Car", {0, 0, 0});
  auto& passenger = *car.GetTransform().Find("Seats/Passenger")->Owner().GetComponent<SoldierDie>();
  Told told;
  Listen(passenger, told);
  // The results are read without stepping a frame, so the passenger has to die within Explode()
  // itself, and the reference to him is still valid.
  car.GetComponent<Brenvik::ExplosiveObject>()->Explode(Vec3(0.0f));
  EXPECT_TRUE(passenger.IsDead());
  EXPECT_EQ(told.onDestroyTransform, 1);
  EXPECT_EQ(kills, 1);
}

TEST_F(SoldierDeaths, KitFallsOffOnTheHitItWaitsForAndNeverAgain) {
  SceneObject& soldier = Make("Veteran", {0, 0, 0});
  SceneObject& helmet = soldier.GetTransform().Find("Helmet")->Owner();
  auto& die = *soldier.GetComponent<SoldierDie>();
  auto& body = *helmet.GetComponent<engine::Rigidbody>();
  die.TakeDamage(Tank());
  world.StepFrames(1);
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_TRUE(helmet.GetComponent<engine::BoxCollider>()->IsTrigger());
  // The second hit is the one the helmet waits for. It is handed over to physics at once: no
  // longer kinematic, so that it can fall, and no longer a trigger, so that it can strike things.
  die.TakeDamage(Tank());
  EXPECT_FALSE(body.IsKinematic());
  EXPECT_FALSE(helmet.GetComponent<engine::BoxCollider>()->IsTrigger());
  world.StepFrames(3);
  EXPECT_GT(body.Velocity().y, 0.0f) << "knocked upwards";
  // Making the helmet kinematic again by hand gives a repeated release something to undo, which
  // the next hit would reveal.
  body.SetIsKinematic(true);
  die.TakeDamage(Tank());
  EXPECT_TRUE(body.IsKinematic()) << "only once";
}

TEST(SoldierData, TheHitsToDieAreAWholeNumberOfAtLeastOne) {
  struct Case {
    const char* setting;
    const char* error;
  };
  // Each setting starts with a comma because it is spliced in after the last field of the
  // component; the empty one leaves the field out altogether.
  const std::vector<Case> cases = {
      {R"(, "_noBulletsToDie": 0)", R"("_noBulletsToDie": must be a whole number of at least 1, got 0)"},
      {R"(, "_noBulletsToDie": -2)", R"("_noBulletsToDie": must be a whole number of at least 1, got -2)"},
      {R"(, "_noBulletsToDie": 1.5)", R"("_noBulletsToDie": expected an integer)"},
      {"", R"("_noBulletsToDie": required, but left empty)"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.setting);
    TestWorld world;
    // The body template and the kill event are supplied so that their references resolve, which
    // leaves the hit count as the one thing to complain about.
    const auto errors =
        world.TryLoad(TestData()
                          .Shared("shared/kill.json", R"([{"name": "EnemyKilled", "type": "Vector3Event"}])")
                          .Template("Body", R"({"name": "Body"})")
                          .Template("Soldier", std::string(R"({"name": "Soldier", "components": [{"type": "SoldierDie",
                "_ragdoll": "Body", "_onEnemyKill": "EnemyKilled")") +
                                                   test.setting + "}]}"));
    ASSERT_EQ(errors.size(), 1u);
    // The expected text is searched for within the message, so the message may say more around it.
    EXPECT_NE(std::string(errors[0].what()).find(test.error), std::string::npos) << errors[0].what();
  }
}

}  // namespace
