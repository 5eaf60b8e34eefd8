/*
 * Runs small physics scenes and checks which contact events reach which objects, in what order and
 * with what data. An EventLog component on an object records the events it hears; Changes lists
 * enters and exits, while stays are counted separately. Tests on the PhysicsTest fixture build
 * scenes with its helpers, and the PhysicsPairs tests set up a fresh world for each table row. An
 * event is delivered while the simulation is stepped, so a change to the scene shows in the logs
 * after the next step. Several tests change or destroy objects from inside those callbacks.
 */
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ObjectLifetime.h"

namespace physics_test {
namespace {

using namespace engine;

using Strings = std::vector<std::string>;

TEST_F(PhysicsTest, ContactEnterReportsFirstPointNormalAndRelativeVelocity) {
  EventLog& groundLog = Log(Ground());
  SceneObject& ball = Ball("Ball", {2, 3, -1});
  EventLog& ballLog = Log(ball);
  StepSeconds(1.5);

  // Falling 2.5 units before touching: about sqrt(2 g 2.5) = 7 units per second.
  const Collision* landing = ballLog.First("CollisionEnter");
  ASSERT_NE(landing, nullptr);
  EXPECT_EQ(landing->collider->Owner().Name(), "Ground");
  // The ground has no body, so rigidbody is null and transform falls back to the collider's own
  // object.
  EXPECT_EQ(landing->rigidbody, nullptr);
  EXPECT_EQ(&landing->transform->Owner(), &landing->collider->Owner());
  // Velocity is that of the other side relative to the listener: the ball moves at -7, so the
  // ground seems to approach it at +7.
  EXPECT_TRUE(Near(landing->relativeVelocity, {0, 7.0f, 0}, 0.3f));
  ASSERT_FALSE(landing->contacts.empty());
  const ContactPoint& first = landing->contacts.front();
  EXPECT_TRUE(Near(first.point, {2, 0, -1}, 0.15f));
  // The normal points from the other collider towards the listener, up for the ball and down for
  // the ground.
  EXPECT_TRUE(Near(first.normal, Directions::Up, 1e-3f));
  EXPECT_LE(first.separation, 0.0f);
  EXPECT_EQ(&first.thisCollider->Owner(), &ball);

  const Collision* seenByGround = groundLog.First("CollisionEnter");
  ASSERT_NE(seenByGround, nullptr);
  EXPECT_EQ(&seenByGround->collider->Owner(), &ball);
  EXPECT_EQ(seenByGround->rigidbody, ball.GetComponent<Rigidbody>());
  // Both sides describe the same impact, so the ground's values must mirror the ball's.
  EXPECT_TRUE(Near(seenByGround->relativeVelocity, -landing->relativeVelocity, 1e-4f));
  EXPECT_TRUE(Near(seenByGround->contacts.front().normal, Directions::Down, 1e-3f));
}

TEST_F(PhysicsTest, ContactPointsComeDeepestFirst) {
  Ground();
  SceneObject& crate = Object("Crate", {0, 2, 0});
  // The tilt makes one corner land first and gives the contact points different depths.
  crate.GetTransform().SetEulerAngles({8, 0, 5});
  Box(crate);
  Body(crate);
  EventLog& log = Log(crate);
  StepSeconds(2.0);
  const Collision* landing = log.First("CollisionEnter");
  ASSERT_NE(landing, nullptr);
  // A single point is sorted by definition, so the order check means something just when at least
  // one collision has several points.
  bool sawSeveral = false;
  for (const char* hook : {"CollisionEnter", "CollisionStay"}) {
    const Collision* collision = log.First(hook);
    ASSERT_NE(collision, nullptr);
    sawSeveral = sawSeveral || collision->contacts.size() > 1;
    for (std::size_t i = 1; i < collision->contacts.size(); ++i) {
      // Separation is negative when shapes overlap, so the deepest point has the smallest value
      // and comes first.
      EXPECT_LE(collision->contacts[i - 1].separation, collision->contacts[i].separation);
    }
  }
  EXPECT_TRUE(sawSeveral);
}

TEST_F(PhysicsTest, RestingContactStaysEveryStepAndEndsWhenApart) {
  Ground();
  SceneObject& ball = Ball("Ball", {0, 0.5f, 0});
  EventLog& log = Log(ball);
  StepPhysics(10);
  EXPECT_EQ(log.Changes(), Strings{"CollisionEnter Ground"});
  // Ten steps split into one enter and nine stays; the step that reports the enter does not report
  // a stay as well.
  EXPECT_EQ(log.Count("CollisionStay Ground"), 9);

  // Moving the ball away directly ends the contact on the next step, and the exit has no points
  // left to report.
  ball.GetTransform().SetPosition({0, 5, 0});
  StepPhysics(1);
  EXPECT_EQ(log.Changes(), (Strings{"CollisionEnter Ground", "CollisionExit Ground"}));
  const Collision* exit = log.First("CollisionExit");
  ASSERT_NE(exit, nullptr);
  EXPECT_TRUE(exit->contacts.empty());
}

// Who reports what when two unit boxes overlap by half.
TEST(PhysicsPairs, ReportByTheKindsOfTheirBodies) {
  enum Kind { Static, Kinematic, Dynamic };
  struct Side {
    Kind kind;
    bool trigger;
  };
  struct Case {
    const char* name;
    Side a;
    Side b;
    std::string expected;
  };
  // The rows show two rules: a collision needs a dynamic body on at least one side, while a
  // trigger pair needs a body of either kind on at least one side. Two triggers also report each
  // other.
  const Case cases[] = {
      {"static and dynamic", {Static, false}, {Dynamic, false}, "CollisionEnter"},
      {"kinematic and dynamic", {Kinematic, false}, {Dynamic, false}, "CollisionEnter"},
      {"dynamic and dynamic", {Dynamic, false}, {Dynamic, false}, "CollisionEnter"},
      {"kinematic and static", {Kinematic, false}, {Static, false}, ""},
      {"kinematic and kinematic", {Kinematic, false}, {Kinematic, false}, ""},
      {"static and static", {Static, false}, {Static, false}, ""},
      {"static trigger and static", {Static, true}, {Static, false}, ""},
      {"static trigger and kinematic", {Static, true}, {Kinematic, false}, "TriggerEnter"},
      {"static trigger and dynamic", {Static, true}, {Dynamic, false}, "TriggerEnter"},
      {"kinematic trigger and static", {Kinematic, true}, {Static, false}, "TriggerEnter"},
      {"trigger and dynamic trigger", {Static, true}, {Dynamic, true}, "TriggerEnter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per row keeps colliders of earlier rows out of the overlap.
    testing_support::TestWorld world;
    world.Start();
    auto make = [&](const char* name, const Side& side, float y) -> EventLog& {
      SceneObject& object = SceneObject::Create(name);
      object.GetTransform().SetPosition({0, y, 0});
      object.AddComponent<BoxCollider>().SetIsTrigger(side.trigger);
      // Static here means a collider without a Rigidbody. Gravity is off so that dynamic boxes do
      // not fall out of the overlap before it is reported.
      if (side.kind != Static) {
        auto& body = object.AddComponent<Rigidbody>();
        body.SetIsKinematic(side.kind == Kinematic);
        body.SetUseGravity(false);
      }
      return object.AddComponent<EventLog>();
    };
    EventLog& a = make("A", c.a, 0.0f);
    EventLog& b = make("B", c.b, 0.5f);
    world.StepFrames(3);
    // An empty expectation must become an empty list, not a list holding just the other's name.
    // Comparing the whole list also rules out a repeated enter or an early exit.
    EXPECT_EQ(a.Changes(), c.expected.empty() ? Strings{} : Strings{c.expected + " B"});
    EXPECT_EQ(b.Changes(), c.expected.empty() ? Strings{} : Strings{c.expected + " A"});
  }
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
  constexpr int kPlayer = 8;
  constexpr int kGround = 10;
  Physics::IgnoreLayerCollision(kPlayer, kGround);
  // Asked with the layers swapped, since the setting has to hold for the pair in either order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kGround, kPlayer));
  Ground().SetLayer(kGround);
  SceneObject& ball = Ball("Ball", {0, 2, 0});
  ball.SetLayer(kPlayer);
  EventLog& log = Log(ball);
  StepSeconds(1.0);
  EXPECT_TRUE(log.Changes().empty());
  // One second of free fall from 2 covers about 4.9 units, so an unhindered ball is well below the
  // ground.
  EXPECT_LT(ball.GetTransform().Position().y, -1.0f);

  // Back on a colliding layer, it is stopped again.
  Physics::IgnoreLayerCollision(kPlayer, kGround, false);
  // Placed to the side of the first ball, under the restored setting, and expected to rest with
  // its centre one radius above the ground.
  SceneObject& second = Ball("Second", {3, 2, 0});
  second.SetLayer(kPlayer);
  StepSeconds(1.0);
  EXPECT_NEAR(second.GetTransform().Position().y, 0.5f, 0.05f);
}

// A ball resting on the ground leaves in each of the ways a collider can leave.
TEST(PhysicsPairs, LeavingTheSimulationEndsThemWithExits) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& ball)> leave;
    // Whether the ball's own components hear the exit (they do while its object stays active).
    bool ballHears;
  };
  const Case cases[] = {
      {"collider disabled", [](SceneObject& ball) { ball.GetComponent<Collider>()->SetEnabled(false); }, true},
      {"collider destroyed", [](SceneObject& ball) { Destroy(ball.GetComponent<Collider>()); }, true},
      {"object deactivated", [](SceneObject& ball) { ball.SetActive(false); }, false},
      {"object destroyed", [](SceneObject& ball) { Destroy(&ball); }, false},
      {"parent deactivated", [](SceneObject& ball) { ball.Parent()->SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestWorld world;
    world.Start();
    SceneObject& ground = SceneObject::Create("Ground");
    // The box is 1 high and centred on the origin, so its top is at 0.5 and a ball of radius 0.5
    // at height 1 just touches it.
    ground.AddComponent<BoxCollider>().SetSize({10, 1, 10});
    EventLog& groundLog = ground.AddComponent<EventLog>();
    SceneObject& holder = SceneObject::Create("Holder");
    // The ball hangs under a holder so that the last case can deactivate it through its parent.
    SceneObject& ball = SceneObject::Create("Ball", &holder.GetTransform());
    ball.GetTransform().SetPosition({0, 1, 0});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    // The journal is shared so that it can still be read after the ball and its EventLog are
    // destroyed.
    const std::shared_ptr<EventJournal> ballJournal = ball.AddComponent<EventLog>().Journal();
    world.StepFrames(6);
    // The contact must exist before the ball leaves, or there would be no exit to test.
    ASSERT_EQ(groundLog.Changes(), Strings{"CollisionEnter Ball"});

    c.leave(ball);
    world.StepFrames(1);
    EXPECT_EQ(groundLog.Changes(), (Strings{"CollisionEnter Ball", "CollisionExit Ball"}));
    const Strings ballExpected = c.ballHears ? Strings{"CollisionEnter Ground", "CollisionExit Ground"}
                                             : Strings{"CollisionEnter Ground"};
    EXPECT_EQ(ballJournal->Changes(), ballExpected);
    world.StepFrames(3);
    // Later steps must not report the same exit again.
    EXPECT_EQ(groundLog.Count("CollisionExit Ball"), 1);
  }
}

TEST_F(PhysicsTest, ObjectsDestroyedInsideContactCallbacksGoCleanly) {
  SceneObject& ground = Ground();
  EventLog& groundLog = Log(ground);
  // The ground destroys every ball that lands; each ball destroys its neighbour and its own collider.
  groundLog.then = [](const std::string& hook, Collider& other) {
    if (hook == "CollisionEnter") Destroy(&other.Owner());
  };
  // The callbacks below index this vector by reference, so it has to outlive the stepping and hold
  // four balls before one can land.
  std::vector<SceneObject*> balls;
  for (int i = 0; i < 4; ++i) balls.push_back(&Ball("Ball" + std::to_string(i), {2.0f * i, 1.0f, 0}));
  for (int i = 0; i < 4; ++i) {
    // The balls land together, so the same ball can be destroyed by the ground, by its neighbour
    // and through its own collider. i is captured by value because the loop variable is gone when
    // the callback runs.
    Log(*balls[i]).then = [&, i](const std::string&, Collider&) {
      Destroy(balls[(i + 1) % 4]);
      Destroy(balls[i]->GetComponent<Collider>());
    };
  }
  StepSeconds(1.0);
  // However many requests hit it, the ball must enter and leave exactly once.
  EXPECT_EQ(groundLog.Count("CollisionEnter Ball0"), 1);
  EXPECT_EQ(groundLog.Count("CollisionExit Ball0"), 1);
  EXPECT_TRUE(FindObjectsOfType<Rigidbody>().empty());
  // The ground goes too, in the middle of its own callback, with nothing left to touch.
  groundLog.then = [&](const std::string&, Collider&) { Destroy(&ground); };
  Ball("Last", {0, 1, 0});
  StepSeconds(1.0);
  // The collider that remains belongs to the last ball; the ground has removed itself.
  EXPECT_EQ(FindObjectsOfType<Collider>().size(), 1u);
}

TEST_F(PhysicsTest, DisablingTheOtherColliderDuringAnEnterLeavesItUnheard) {
  SceneObject& ground = Ground();
  EventLog& groundLog = Log(ground);
  SceneObject& ball = Ball("Ball", {0, 0.5f, 0});
  EventLog& ballLog = Log(ball);
  // The ground is the older collider, so it hears the pair first.
  groundLog.then = [&](const std::string& hook, Collider&) {
    if (hook == "CollisionEnter") ball.GetComponent<Collider>()->SetEnabled(false);
  };
  StepPhysics(2);
  // The side that heard the enter also gets the exit. The ball's enter was dropped because its
  // collider was already off, so it must not hear an exit for a contact it was not told about.
  EXPECT_EQ(groundLog.Changes(), (Strings{"CollisionEnter Ball", "CollisionExit Ball"}));
  EXPECT_TRUE(ballLog.Changes().empty());
}

TEST_F(PhysicsTest, ContactsWithAChildColliderReachTheChildAndItsBody) {
  SceneObject& cart = Object("Cart", {0, 0, 0});
  Body(cart, false, false);
  EventLog& cartLog = Log(cart);
  SceneObject& wheel = Object("Wheel", {1, 0, 0}, &cart.GetTransform());
  Sphere(wheel);
  EventLog& wheelLog = Log(wheel);
  SceneObject& seat = Object("Seat", {-1, 0, 0}, &cart.GetTransform());
  Box(seat);
  EventLog& seatLog = Log(seat);

  // Falls onto the wheel at x = 1; the seat at x = -1 is out of reach.
  SceneObject& ball = Ball("Ball", {1, 2, 0});
  EventLog& ballLog = Log(ball);
  StepSeconds(0.5);
  EXPECT_EQ(wheelLog.Count("CollisionEnter Ball"), 1);
  EXPECT_EQ(cartLog.Count("CollisionEnter Ball"), 1);
  // The event goes to the collider's object and to the object with the body, not to other children
  // of that body.
  EXPECT_TRUE(seatLog.Changes().empty());
  const Collision* hit = ballLog.First("CollisionEnter");
  ASSERT_NE(hit, nullptr);
  // The collider names the child that was hit, whereas rigidbody and transform point to the cart
  // that carries it.
  EXPECT_EQ(&hit->collider->Owner(), &wheel);
  EXPECT_EQ(hit->rigidbody, cart.GetComponent<Rigidbody>());
  EXPECT_EQ(hit->transform, &cart.GetTransform());
}

// Pairs nobody listens to are not followed: a listener that comes or comes back hears a new pair.
TEST_F(PhysicsTest, ListenersThatComeLaterHearThePairFromTheNextStep) {
  Ground();
  SceneObject& ball = Ball("Ball", {0, 0.5f, 0});
  StepPhysics(3);
  EventLog& log = Log(ball);
  StepPhysics(2);
  // The contact is three steps old, yet the new listener gets an enter on its first step and a
  // stay on its second.
  EXPECT_EQ(log.Changes(), Strings{"CollisionEnter Ground"});
  EXPECT_EQ(log.Count("CollisionStay Ground"), 1);

  log.SetEnabled(false);
  StepPhysics(2);
  // No stay is added while the log is disabled.
  EXPECT_EQ(log.Count("CollisionStay Ground"), 1);
  log.SetEnabled(true);
  StepPhysics(1);
  // Two enters with no exit between them: switching the listener off is not reported as the end of
  // the contact.
  EXPECT_EQ(log.Changes(), (Strings{"CollisionEnter Ground", "CollisionEnter Ground"}));
}

TEST_F(PhysicsTest, SideThatStartsListeningHearsThePairBegin) {
  EventLog& groundLog = Log(Ground());
  SceneObject& ball = Ball("Ball", {0, 0.5f, 0});
  StepPhysics(3);
  EventLog& ballLog = Log(ball);
  StepPhysics(2);
  EXPECT_EQ(ballLog.Changes(), Strings{"CollisionEnter Ground"});
  EXPECT_EQ(ballLog.Count("CollisionStay Ground"), 1);
  // The ground was already following this pair, so the ball's late enter must not be repeated to
  // it.
  EXPECT_EQ(groundLog.Changes(), Strings{"CollisionEnter Ball"});
}

TEST_F(PhysicsTest, ColliderThatJoinsABodyIsHeardAtOnce) {
  Ground();
  SceneObject& cart = Object("Cart", {0, 0.5f, 0});
  Body(cart);
  Box(Object("Hull", {0, 0.5f, 0}, &cart.GetTransform()));
  SceneObject& bumper = Object("Bumper", {0, 1.5f, 0}, &cart.GetTransform());
  Collider& bumperBox = Box(bumper);
  // Starts as a trigger, so it is not yet a solid part of the cart's body.
  bumperBox.SetIsTrigger(true);
  EventLog& bumperLog = Log(bumper);
  Ball("Ball", {0, 6, 0});
  // After 0.1 seconds the ball has fallen about 0.05 units and is still far above the cart when
  // the bumper turns solid.
  StepSeconds(0.1);

  // Nothing is enabled or disabled from here on: only the body's shape changes.
  bumperBox.SetIsTrigger(false);
  StepSeconds(1.5);
  // Neither the ball nor the cart has a log, so the event depends on the bumper's listener being
  // taken into account when its collider joins the body.
  EXPECT_EQ(bumperLog.Count("CollisionEnter Ball"), 1);
}

}  // namespace
}  // namespace physics_test
