/*
 * Drives rigid bodies through short scripted scenes and compares velocity, position, sleep state
 * and collider attachment with values worked out by hand. FloatingBallTest supplies one ball
 * without gravity or angular drag for exact arithmetic, while the other cases build their own
 * objects. A change is followed by physics steps where the simulation has to act on it, and is
 * read back at once where its effect must be immediate. The expected numbers rest on a default
 * step of 0.02 s, a downward gravity of 9.81 and boxes of side 1 unless a size is given.
 */
#include <cmath>
#include <string>

#include "PhysicsScene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/tween/Tweens.h"

namespace physics_test {
namespace {

using namespace engine;

// A ball of radius 0.5 and mass 2, floating at the origin: its inertia is 2/5 m r² = 0.2.
class FloatingBallTest : public PhysicsTest {
 protected:
  // The last argument leaves gravity off, so that the ball's velocity changes only through what a
  // test does to it.
  FloatingBallTest() : ball_(Ball("Ball", {0, 0, 0}, false)), body_(*ball_.GetComponent<Rigidbody>()) {
    body_.SetMass(2.0f);
    // Angular drag would slow the spin during the step and spoil the exact torque results.
    body_.SetAngularDrag(0.0f);
  }

  // Must stay declared before body_: members are initialised in declaration order, and body_ is
  // looked up through ball_.
  SceneObject& ball_;
  Rigidbody& body_;
};

TEST_F(FloatingBallTest, ForcesAndTorquesInEachMode) {
  struct Case {
    ForceMode mode;
    float linear;
    float angular;
  };
  // A push of 4 and a twist of 4 over one step of 0.02 s.
  const Case cases[] = {
      {ForceMode::Force, 4.0f / 2.0f * 0.02f, 4.0f / 0.2f * 0.02f},
      {ForceMode::Acceleration, 4.0f * 0.02f, 4.0f * 0.02f},
      {ForceMode::Impulse, 4.0f / 2.0f, 4.0f / 0.2f},
      {ForceMode::VelocityChange, 4.0f, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.mode)));
    // The cases share one body, so the motion left by the previous mode is cleared first. Its
    // position may drift, which does not matter to a push through the centre.
    body_.SetVelocity(Vec3(0.0f));
    body_.SetAngularVelocity(Vec3(0.0f));
    body_.AddForce({4, 0, 0}, c.mode);
    body_.AddTorque({0, 4, 0}, c.mode);
    // Force and Acceleration act over the step, the other two modes at full size: 4 / 2 × 0.02 =
    // 0.04 for Force against 4 / 2 = 2 for Impulse.
    StepPhysics(1);
    EXPECT_TRUE(Near(body_.Velocity(), {c.linear, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(body_.AngularVelocity(), {0, c.angular, 0}, 1e-3f));
  }
}

TEST_F(FloatingBallTest, ForceAtAPointAlsoTurnsAndRelativeForceUsesTheBodyAxes) {
  body_.AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
  // No step is needed: an impulse shows in the velocity as soon as the call returns, here 1 / 2 =
  // 0.5 along Z.
  EXPECT_TRUE(Near(body_.Velocity(), {0, 0, 0.5f}, 1e-5f));
  // (0.5, 0, 0) × (0, 0, 1) = (0, −0.5, 0), over an inertia of 0.2.
  EXPECT_TRUE(Near(body_.AngularVelocity(), {0, -2.5f, 0}, 1e-4f));

  body_.SetVelocity(Vec3(0.0f));
  body_.SetAngularVelocity(Vec3(0.0f));
  ball_.GetTransform().SetEulerAngles({0, 90, 0});
  // With both velocities cleared, the step takes up the new rotation without adding motion. A
  // quarter turn about Y carries the body's +Z to world +X, hence (4, 0, 0) below.
  StepPhysics(1);
  body_.AddRelativeForce({0, 0, 4}, ForceMode::VelocityChange);
  EXPECT_TRUE(Near(body_.Velocity(), {4, 0, 0}, 1e-3f));
}

TEST_F(FloatingBallTest, ExplosionFallsOffWithDistanceAndPointsAwayFromTheLoweredCentre) {
  struct Case {
    const char* name;
    Vec3 centre;
    float radius;
    float upwards;
    ForceMode mode;
    Vec3 velocity;
  };
  // A force of 10 on a mass of 2; the nearest point of the ball to (3, 0, 0) is 2.5 away.
  const Case cases[] = {
      {"half way out", {3, 0, 0}, 5.0f, 0.0f, ForceMode::Impulse, {-2.5f, 0, 0}},
      {"beyond the radius", {3, 0, 0}, 2.0f, 0.0f, ForceMode::Impulse, {0, 0, 0}},
      {"radius zero", {30, 0, 0}, 0.0f, 0.0f, ForceMode::Impulse, {-5.0f, 0, 0}},
      {"upwards modifier", {3, 0, 0}, 5.0f, 3.0f, ForceMode::Impulse, Vec3(-1, 1, 0) * (2.5f / std::sqrt(2.0f))},
      {"centre inside the ball", {0.2f, 0, 0}, 1.0f, 0.0f, ForceMode::Impulse, {-5.0f, 0, 0}},
      {"as a force over a step", {3, 0, 0}, 5.0f, 0.0f, ForceMode::Force, {-2.5f * 0.02f, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    body_.SetVelocity(Vec3(0.0f));
    // Half way out, 1 − 2.5 / 5 = 0.5 of the force is left, and 10 × 0.5 / 2 = 2.5. The upwards
    // modifier lowers the centre to (3, −3, 0) for the direction alone; the fall-off still uses
    // the distance of 2.5. Radius zero means no fall-off, so 10 / 2 = 5 even from 30 away, the
    // same as for a centre inside the ball.
    body_.AddExplosionForce(10.0f, c.centre, c.radius, c.upwards, c.mode);
    StepPhysics(1);
    EXPECT_TRUE(Near(body_.Velocity(), c.velocity, 1e-4f));
    ball_.GetTransform().SetPosition(Vec3(0.0f));
    // The next explosion comes before any step, so the restored position has to be handed to the
    // physics now.
    Physics::SyncTransforms();
  }
}

TEST_F(PhysicsTest, ExplosionPushesTowardsTheCentreOfMassOfTheColliders) {
  SceneObject& crate = Object("Crate", {0, 0, 0});
  Body(crate, false, false);
  Box(Object("Top", {0, 2, 0}, &crate.GetTransform()));
  Rigidbody& body = *crate.GetComponent<Rigidbody>();
  EXPECT_TRUE(Near(body.WorldCenterOfMass(), {0, 2, 0}, 1e-5f));
  // The explosion sits on the object's own origin, so only the way to the centre of mass at (0, 2,
  // 0) gives a direction. The push passes through that centre and therefore causes no spin.
  body.AddExplosionForce(1.0f, {0, 0, 0}, 0.0f, 0.0f, ForceMode::VelocityChange);
  EXPECT_TRUE(Near(body.Velocity(), {0, 1, 0}, 1e-5f));
  EXPECT_TRUE(Near(body.AngularVelocity(), {0, 0, 0}, 1e-6f));
}

TEST_F(PhysicsTest, MassSpreadsOverTheCollidersByVolume) {
  SceneObject& hammer = Object("Hammer", {0, 5, 0});
  Rigidbody& body = Body(hammer, false, false);
  Box(Object("Head", {2, 5, 0}, &hammer.GetTransform()));
  // The head has a volume of 1 and the handle 2 × 0.5 × 0.5 = 0.5, which are the weights in the
  // sum below.
  Box(Object("Handle", {-1, 5, 0}, &hammer.GetTransform()), {2, 0.5f, 0.5f});
  // (2 × 1 + (−1) × 0.5) / 1.5
  EXPECT_TRUE(Near(body.CenterOfMass(), {1, 0, 0}, 1e-5f));
  EXPECT_TRUE(Near(body.WorldCenterOfMass(), {1, 5, 0}, 1e-5f));

  // A centre set by hand replaces the computed one until it is reset, and must not shift the
  // object itself.
  body.SetCenterOfMass({0, 0, 0});
  EXPECT_TRUE(Near(body.WorldCenterOfMass(), {0, 5, 0}, 1e-5f));
  EXPECT_TRUE(Near(hammer.GetTransform().Position(), {0, 5, 0}, 1e-5f));
  body.ResetCenterOfMass();
  EXPECT_TRUE(Near(body.CenterOfMass(), {1, 0, 0}, 1e-5f));
}

TEST_F(PhysicsTest, CollidersOfABodyMoveWithIt) {
  Ground();
  SceneObject& dumbbell = Object("Dumbbell", {0, 3, 0});
  Body(dumbbell);
  SceneObject& left = Object("Left", {-1, 3, 0}, &dumbbell.GetTransform());
  Sphere(left);
  SceneObject& right = Object("Right", {1, 3, 0}, &dumbbell.GetTransform());
  Sphere(right);
  // The body has no collider of its own and rests on its two spheres. They touch down together, so
  // it stays level at their radius of 0.5.
  StepSeconds(2.0);
  EXPECT_TRUE(Near(left.GetTransform().Position(), {-1, 0.5f, 0}, 0.02f));
  EXPECT_TRUE(Near(right.GetTransform().Position(), {1, 0.5f, 0}, 0.02f));
  EXPECT_TRUE(Near(dumbbell.GetTransform().Position(), {0, 0.5f, 0}, 0.02f));
}

TEST_F(PhysicsTest, GravitySwitchedOnLate) {
  Ground();
  SceneObject& ball = Ball("Ball", {0, 3, 0}, false);
  Rigidbody& body = *ball.GetComponent<Rigidbody>();
  StepSeconds(3.0);
  EXPECT_TRUE(Near(ball.GetTransform().Position(), {0, 3, 0}, 1e-5f));
  EXPECT_TRUE(body.IsSleeping());

  // The ball is asleep by now, so the switch has to wake it as well. Half a second of falling is
  // 9.81 × 0.25 / 2 = 1.23, which takes it from 3 to about 1.77.
  body.SetUseGravity(true);
  StepSeconds(0.5);
  EXPECT_LT(ball.GetTransform().Position().y, 2.0f);
  StepSeconds(1.5);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, GravitySetAtRunTimeReachesTheBodiesThere) {
  SceneObject& ball = Ball("Ball", {0, 0, 0});
  Physics::SetGravity({0, 0, 5});
  // 50 steps of 0.02 s make one second, so the speed equals the new gravity. The ball was created
  // under the old one.
  StepPhysics(50);
  EXPECT_TRUE(Near(ball.GetComponent<Rigidbody>()->Velocity(), {0, 0, 5}, 1e-3f));
}

TEST_F(PhysicsTest, KinematicBodyPushesADynamicOne) {
  Ground();
  SceneObject& pusher = Object("Pusher", {-2, 0.5f, 0});
  Box(pusher);
  Body(pusher, true);
  pusher.AddComponent<Mover>().velocity = {2, 0, 0};
  SceneObject& crate = Object("Crate", {0, 0.5f, 0});
  Box(crate);
  Body(crate);

  // 100 steps are 2 s, and 2 s at a speed of 2 carry the pusher from −2 to 2. Its front face then
  // stands at 2.5, so the crate's centre must be at about 3 or beyond.
  StepPhysics(100);
  EXPECT_TRUE(Near(pusher.GetTransform().Position(), {2, 0.5f, 0}, 1e-3f));
  EXPECT_NEAR(pusher.GetComponent<Rigidbody>()->Velocity().x, 2.0f, 1e-3f);
  const Vec3 crateAt = crate.GetTransform().Position();
  EXPECT_GT(crateAt.x, 2.9f);
  EXPECT_NEAR(crateAt.y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, ABodyTweenMovesTheBodyThroughPhysicsAndPushes) {
  Ground();
  SceneObject& pusher = Object("Pusher", {-2, 0.5f, 0});
  Box(pusher);
  Body(pusher, true);
  SceneObject& crate = Object("Crate", {0, 0.5f, 0});
  Box(crate);
  Body(crate);
  engine::Tweens::MoveBody(pusher.GetTransform(), {2, 0.5f, 0}, 2.0f).SetEase(engine::Ease::Linear);

  // The tween takes 2 s; the extra half second checks that the pusher stays at the target.
  StepSeconds(2.5);
  EXPECT_TRUE(Near(pusher.GetTransform().Position(), {2, 0.5f, 0}, 1e-3f));
  EXPECT_GT(crate.GetTransform().Position().x, 2.9f) << "a kinematic move pushes what is in the way";
}

TEST_F(PhysicsTest, KinematicBodyStopsWhereItIsAndFallsWhenDynamicAgain) {
  Ground();
  SceneObject& ball = Ball("Ball", {0, 5, 0});
  Rigidbody& body = *ball.GetComponent<Rigidbody>();
  StepSeconds(0.5);
  // The ball is falling at nearly 5 units per second here. That speed must be dropped, or it would
  // drift from the height read next.
  body.SetIsKinematic(true);
  const float heldAt = ball.GetTransform().Position().y;
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, heldAt);
  body.SetIsKinematic(false);
  StepSeconds(2.0);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, StaticColliderFollowsItsTransformAndWakesWhatRestsOnIt) {
  SceneObject& shelf = Object("Shelf", {0, 0, 0});
  Box(shelf, {4, 1, 4});
  SceneObject& ball = Ball("Ball", {0, 1, 0});
  StepSeconds(3.5);
  // The rest of the test means nothing unless the ball sleeps: a sleeping ball would hang in the
  // air if moving the shelf did not wake it.
  ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());

  shelf.GetTransform().SetPosition({0, -3, 0});
  // The shelf's top goes from 0.5 to −2.5, so the ball comes to rest at −2.5 + 0.5 = −2.
  StepSeconds(1.5);
  EXPECT_NEAR(ball.GetTransform().Position().y, -2.0f, 0.02f);
}

// Two colliders share one transform: moving it moves both.
TEST_F(PhysicsTest, CollidersSharingAnObjectAllFollowIt) {
  SceneObject& wall = Object("Wall", {0, 0, 0});
  Box(wall).SetCenter({-1, 0, 0});
  Box(wall).SetCenter({1, 0, 0});
  SceneObject& tank = Object("Tank", {0, 0, 0});
  Body(tank, true);
  Box(tank).SetIsTrigger(true);
  Sphere(tank).SetIsTrigger(true);
  StepPhysics(1);

  wall.GetTransform().SetPosition({0, 10, 0});
  tank.GetTransform().SetPosition({0, -10, 0});
  // Adding a collider between the moves and the step checks that the pending moves survive a
  // change in the set of colliders.
  Box(Object("Late", {5, 0, 0}));
  StepPhysics(1);
  for (const Collider* collider : wall.GetComponents<Collider>()) {
    // The point lies at the height of the moved boxes, so each returns y = 10. A box left behind
    // at the origin would return its top face, y = 0.5.
    EXPECT_NEAR(collider->ClosestPoint({0, 10, 0}).y, 10.0f, 1e-4f);
  }
  for (const Collider* collider : tank.GetComponents<Collider>()) {
    EXPECT_NEAR(collider->ClosestPoint({0, -10, 0}).y, -10.0f, 1e-4f);
  }
}

TEST_F(PhysicsTest, RigidbodyAddedOrRemovedAtRunTimeTakesOrGivesBackTheColliders) {
  Ground();
  SceneObject& tower = Object("Tower", {0, 3, 0});
  Box(tower);
  StepSeconds(0.5);
  EXPECT_NEAR(tower.GetTransform().Position().y, 3.0f, 1e-6f);

  Rigidbody& body = tower.AddComponent<Rigidbody>();
  // The collider is taken over as soon as the component is added, before any step.
  EXPECT_EQ(tower.GetComponent<Collider>()->AttachedRigidbody(), &body);
  StepSeconds(1.5);
  EXPECT_NEAR(tower.GetTransform().Position().y, 0.5f, 0.02f);

  // The body reference must not be used after this call.
  Destroy(&body);
  StepSeconds(0.1);
  EXPECT_EQ(tower.GetComponent<Collider>()->AttachedRigidbody(), nullptr);
  SceneObject& ball = Ball("Ball", {0, 3, 0});
  // The tower is fixed again where it landed, with its top at 1, so a ball dropped on it rests at
  // 1 + 0.5 = 1.5.
  StepSeconds(1.5);
  EXPECT_NEAR(ball.GetTransform().Position().y, 1.5f, 0.02f);
}

TEST_F(PhysicsTest, ColliderMovedUnderAnotherBodyJoinsIt) {
  SceneObject& cart = Object("Cart", {0, 5, 0});
  Rigidbody& body = Body(cart, false, false);
  Sphere(cart);
  SceneObject& crate = Object("Crate", {3, 5, 0});
  Collider& box = Box(crate);
  EXPECT_EQ(box.AttachedRigidbody(), nullptr);

  crate.GetTransform().SetParent(&cart.GetTransform());
  // Unlike an added Rigidbody, a change of parent is checked after a step. The crate keeps its
  // world position under the new parent: it starts from y = 5 and rises by 10 × 0.02 × 1 = 0.2.
  StepPhysics(1);
  EXPECT_EQ(box.AttachedRigidbody(), &body);
  body.SetVelocity({0, 1, 0});
  StepPhysics(10);
  EXPECT_NEAR(crate.GetTransform().Position().y, 5.2f, 1e-3f);

  crate.GetTransform().SetParent(nullptr);
  StepPhysics(1);
  EXPECT_EQ(box.AttachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, CollidersOfARemovedNestedBodyGoToTheBodyAbove) {
  SceneObject& cart = Object("Cart", {0, 0, 0});
  Rigidbody& outer = Body(cart, false, false);
  SceneObject& crate = Object("Crate", {2, 0, 0}, &cart.GetTransform());
  Rigidbody& inner = Body(crate, false, false);
  Collider& box = Box(crate);
  EXPECT_EQ(box.AttachedRigidbody(), &inner);
  // The box passes to the outer body at once, without a step. The cart has no collider of its own,
  // so its centre of mass becomes that of the box.
  inner.SetEnabled(false);
  EXPECT_EQ(box.AttachedRigidbody(), &outer);
  EXPECT_TRUE(Near(outer.WorldCenterOfMass(), {2, 0, 0}, 1e-5f));
}

TEST(RigidbodyConstraints, FreezeMotionAlongWorldAxes) {
  struct Case {
    RigidbodyConstraints constraints;
    Vec3 velocity;
    Vec3 angularVelocity;
  };
  // An off-centre push: (1, 1, 0) at 0.5 units along +Z.
  const Case cases[] = {
      {RigidbodyConstraints::None, {1, 1, 0}, {-5, 5, 0}},
      {RigidbodyConstraints::FreezeRotation, {1, 1, 0}, {0, 0, 0}},
      {RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX, {1, 0, 0}, {0, 5, 0}},
      {RigidbodyConstraints::FreezeAll, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.constraints));
    // A new world for each case gives each one a fresh body at rest, with the default mass of 1.
    testing_support::TestWorld world;
    world.Start();
    SceneObject& ball = SceneObject::Create("Ball");
    ball.AddComponent<SphereCollider>();
    auto& body = ball.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetConstraints(c.constraints);
    body.AddForceAtPosition({1, 1, 0}, {0, 0, 0.5f}, ForceMode::Impulse);
    EXPECT_TRUE(Near(body.Velocity(), c.velocity, 1e-4f));
    // (0, 0, 0.5) × (1, 1, 0) = (−0.5, 0.5, 0), over an inertia of 2/5 × 1 × 0.5² = 0.1.
    EXPECT_TRUE(Near(body.AngularVelocity(), c.angularVelocity, 1e-3f));
  }
}

TEST_F(FloatingBallTest, DragSlowsEachStepByOnePlusDragTimesTheStep) {
  body_.SetDrag(1.0f);
  body_.SetVelocity({10, 0, 0});
  StepPhysics(50);
  // 10 / 1.02^50 is about 3.715. An exponential decay would give 3.679 and a factor of 0.98 per
  // step 3.642, so the tolerance tells the three formulas apart.
  EXPECT_NEAR(body_.Velocity().x, 10.0f / std::pow(1.02f, 50.0f), 1e-3f);
}

TEST_F(FloatingBallTest, SleepsWakesAndWakesWhenPushed) {
  StepSeconds(3.0);
  EXPECT_TRUE(body_.IsSleeping());
  // From here on no step is run: waking, sleeping and the wake-up by a push all take effect inside
  // the call.
  body_.WakeUp();
  EXPECT_FALSE(body_.IsSleeping());
  body_.Sleep();
  EXPECT_TRUE(body_.IsSleeping());
  body_.AddForce({0, 1, 0}, ForceMode::Impulse);
  EXPECT_FALSE(body_.IsSleeping());
}

TEST_F(PhysicsTest, StepsFollowTheScaledFixedStep) {
  SceneObject& ball = Ball("Ball", {0, 0, 0});
  Time::SetTimeScale(0.5f);
  Time::SetFixedDeltaTime(0.01f);
  // One second of frames is half a second of game time: a fall of g t² / 2.
  StepSeconds(1.0);
  // The fall is about 1.23 units. Integrating it in 50 steps of 0.01 s can differ from the formula
  // by about 0.025, which the tolerance leaves room for.
  EXPECT_NEAR(ball.GetTransform().Position().y, -0.5f * 9.81f * 0.25f, 0.03f);
}

}  // namespace
}  // namespace physics_test
