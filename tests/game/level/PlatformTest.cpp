/*
 * Follows one platform through its life: the tank enters the stop trigger, vehicles and soldiers
 * wake, the tank stops, the last enemy dies and the platform raises its clear event after a delay.
 * The fixture builds a level whose first platform is the template `Watched`, and the tests move
 * bodies by hand and step frames so that physics notices them. Probe components write what was
 * woken, and at whom it was aimed, into two global lists that each build empties. A clear needs
 * the arrival first and a stop after it, so the order of `MoveInto` and `Stop` matters in every
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/SimpleEvent.h"
#include "game/level/IPlatformEnemy.h"
#include "game/level/IStartableTransform.h"
#include "game/level/LevelGenerator.h"
#include "game/level/Platform.h"
#include "game/level/PlayerSpawner.h"
#include "game/vehicles/ExplosiveObject.h"
#include "tests/game/level/LevelTestData.h"

namespace {

using Brenvik::LevelGenerator;
using Brenvik::Platform;
using Brenvik::Systems::Core::Events::SimpleEvent;
using level_test::LevelData;
using level_test::LevelEntry;
using level_test::PlatformTemplate;
using testing_support::TestData;
using testing_support::TestWorld;

// What the platform woke, in order: "<object>:<label>".
std::vector<std::string> gWoken;
// The transforms handed to `Activate` and `Attack`, in order. A health bar takes no target, so
// this list can be shorter than `gWoken`.
std::vector<const engine::Transform*> gTargets;

// Stands in for a vehicle. The label tells apart several probes on one object, so the order among
// its components can be checked too.
class WakeProbe final : public engine::Component, public Brenvik::IStartableTransform {
 public:
  static void Describe(engine::TypeBuilder<WakeProbe>& type) { type.Field("label", &WakeProbe::label); }
  void Activate(engine::Transform& target) override {
    gWoken.push_back(Owner().Name() + ":" + label);
    gTargets.push_back(&target);
  }
  std::string label;
};
IRONCOURSE_TYPE(WakeProbe, engine::Component);

// An enemy as the platform sees it; `Die` is a soldier's death: dead at once and told once, while
// its object stays until it is replaced on a later frame.
class EnemyProbe final : public engine::Component, public Brenvik::IPlatformEnemy {
 public:
  bool IsDead() const override { return dead; }
  engine::ListenerList<engine::Transform*>& OnDestroyTransform() override { return deaths; }
  void ActivateHealthBar() override { gWoken.push_back(Owner().Name() + ":bar"); }
  void Attack(engine::Transform& tank) override {
    gWoken.push_back(Owner().Name() + ":attack");
    gTargets.push_back(&tank);
  }
  // Sets `dead` before telling the listeners, so a listener that asks `IsDead` already gets the
  // new state. Setting `dead` alone gives a soldier whose death has not been told yet.
  void Die() {
    dead = true;
    deaths.Invoke(&GetTransform());
  }

  bool dead = false;
  engine::ListenerList<engine::Transform*> deaths;
};
IRONCOURSE_TYPE(EnemyProbe, engine::Component);

// A level that begins with the platform `Watched`, the tank 10 m before it, and a crate without a tag.
class PlatformWorld : public testing::Test {
 protected:
  // `Watched` comes first; the level's last platform is another one unless `last` says so.
  void Build(const std::string& children, const std::string& members = "", bool last = false) {
    // The lists are global and would otherwise carry entries over from the test before.
    gWoken.clear();
    gTargets.clear();
    // The crate belongs to the scene itself and waits at z = -20, outside the trigger, until a
    // test moves it.
    TestData data = LevelData(LevelEntry(last ? R"(["Watched"])" : R"(["Watched", "P30"])"), "",
                              R"({"objects": [{"name": "Crate", "transform": {"position": [0, 0, -20]},
                                  "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]}]})");
    data.Template("Watched", PlatformTemplate("Watched", 40, children, members));
    world.Load(data).Start(0);
    world.Assets().Find<SimpleEvent>("WhenToHandle")->Invoke();
    // Both channels feed the same counter, so `clears` also shows when a platform raises the wrong
    // one in addition to its own. A test that must know which one fired subscribes to it
    // separately.
    Count("PlatformCleared");
    Count("LevelComplete");
  }
  // `Watched` with the enemies S1 ... S`count` in `_soldiers`, clearing 1 s after its last kill.
  void BuildWithSoldiers(int count, bool last = false) {
    // For two soldiers, `names` becomes `"S1", "S2"`, while every child starts with a comma
    // because it is appended after the stop trigger in the template's list.
    std::string children;
    std::string names;
    for (int i = 1; i <= count; ++i) {
      const std::string name = "S" + std::to_string(i);
      children += R"(, {"name": ")" + name + R"(", "components": [{"type": "EnemyProbe"}]})";
      names += std::string(i > 1 ? ", " : "") + "\"" + name + "\"";
    }
    Build(children, R"(, "_soldiers": [)" + names + "]", last);
  }
  // Numbers start at 1, as in the names. The soldier's object must still exist, since the lookup
  // is dereferenced.
  EnemyProbe& Soldier(int number) {
    return *Watched().GetTransform().Find("S" + std::to_string(number))->Owner().GetComponent<EnemyProbe>();
  }
  void Count(const char* channel) {
    world.Assets().Find<SimpleEvent>(channel)->Subscribe(SimpleEvent::Handler::Function([this] { ++clears; }));
  }
  Platform& Watched() { return *world.Assets().Find<LevelGenerator>("Generator")->Built().platforms.front(); }
  engine::SceneObject& Tank() { return *world.Assets().Find<Brenvik::PlayerSpawner>("Spawner")->player; }
  // The scene's own object is root 0, because the level parent is added when the level is built.
  engine::SceneObject& Crate() { return world.Scenes().ActiveScene().Root(0); }
  // The body is set down at once, not driven, and the frames give physics time to report the
  // overlap. `Watched` stands at the origin and its trigger is 4 m deep, reaching from z = -2 to
  // 2, so the default 0 is inside and -10 is well outside.
  void MoveInto(engine::SceneObject& body, float z = 0.0f) {
    body.GetTransform().SetPosition({0.0f, 0.0f, z});
    world.StepFrames(3);
  }
  void Stop() { world.Assets().Find<SimpleEvent>("TankStopped")->Invoke(); }

  TestWorld world;
  int clears = 0;
};

TEST_F(PlatformWorld, TheStopTriggerFiresOnceAndOnlyForTheTank) {
  Build(R"(, {"name": "Car", "components": [{"type": "WakeProbe", "label": "car"}]})", R"(, "_vehicles": ["Car"])");
  ASSERT_EQ(Crate().Name(), "Crate");
  MoveInto(Crate());
  EXPECT_FALSE(Watched().IsCurrentPlatform()) << "a collider without the tag \"Player\" does nothing";
  EXPECT_TRUE(gWoken.empty());
  MoveInto(Tank());
  EXPECT_TRUE(Watched().IsCurrentPlatform());
  EXPECT_EQ(gWoken, std::vector<std::string>{"Car:car"});
  EXPECT_EQ(gTargets, std::vector<const engine::Transform*>{&Tank().GetTransform()});
  // Takes the tank out and brings it back, which makes a real second entry and not just a longer
  // stay.
  MoveInto(Tank(), -10.0f);
  MoveInto(Tank());
  EXPECT_EQ(gWoken.size(), 1u) << "a second entry of the tank does nothing";
}

TEST_F(PlatformWorld, VehiclesWakeInOrderAndOneThatIsGoneIsSkipped) {
  Build(R"(, {"name": "A", "components": [{"type": "WakeProbe", "label": "1"}, {"type": "WakeProbe", "label": "2"}]},
            {"name": "B", "components": [{"type": "WakeProbe", "label": "1"}]},
            {"name": "C", "components": [{"type": "WakeProbe", "label": "1"}]})",
        R"(, "_vehicles": ["C", "B", "A"])");
  // The frame after the call completes the removal, so the list entry for B refers to an object
  // that is gone when the tank arrives.
  engine::Destroy(&Watched().GetTransform().Find("B")->Owner());
  world.StepFrames(1);
  MoveInto(Tank());
  // The order is that of `_vehicles`, not of the children, and within A that of its components.
  EXPECT_EQ(gWoken, (std::vector<std::string>{"C:1", "A:1", "A:2"}));
}

TEST_F(PlatformWorld, SoldiersWakeAfterTheVehiclesEachWithItsHealthBarFirst) {
  BuildWithSoldiers(2);
  EXPECT_EQ(Watched().EnemiesCount(), 2);
  MoveInto(Tank());
  EXPECT_EQ(gWoken, (std::vector<std::string>{"S1:bar", "S1:attack", "S2:bar", "S2:attack"}));
  EXPECT_EQ(gTargets, (std::vector<const engine::Transform*>{&Tank().GetTransform(), &Tank().GetTransform()}));
  EXPECT_EQ(Watched().EnemiesCount(), 2);
  EXPECT_TRUE(Watched().GetTransform().Find("Stop Trigger")->Owner().ActiveSelf()) << "no clear while they live";
}

TEST_F(PlatformWorld, OnlyTheKillThatLeavesNoneStartsTheSlowMotionAndTheClear) {
  BuildWithSoldiers(3);
  Soldier(3).dead = true;  // dying when the tank arrives; its death is told later
  MoveInto(Tank());
  // The tank stops while soldiers are still alive; the stop is remembered, so the last kill is all
  // the clear is waiting for.
  Stop();
  EXPECT_EQ(Watched().EnemiesCount(), 2) << "a dying soldier is not counted";
  // Brings the count from 2 to 1, which must leave the time scale alone.
  Soldier(1).Die();
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  Soldier(2).Die();
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
  EXPECT_FALSE(Watched().GetTransform().Find("Stop Trigger")->Owner().ActiveSelf());
  // `StepSeconds` counts real time, so game seconds are divided by the scale: 0.4 / 0.2 = 2 s of
  // stepping is 0.4 s of game time, short of 0.5. The further 0.2 s of game time brings it to 0.6,
  // past the end.
  world.StepSeconds(0.4 / 0.2);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f) << "the slow motion lasts 0.5 s of game time";
  world.StepSeconds(0.2 / 0.2);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  // This soldier was never in the count, so its late notice takes it from 0 to -1, and no second
  // slow motion or clear may follow.
  Soldier(3).Die();
  world.StepFrames(1);
  EXPECT_EQ(Watched().EnemiesCount(), -1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "a later death starts nothing";
  world.StepSeconds(2.0);
  EXPECT_EQ(clears, 1);
}

TEST_F(PlatformWorld, DeathsBeforeTheArrivalAreLeftToTheCountOnArrival) {
  BuildWithSoldiers(2);
  // One soldier is dead with its object still there, the other loses its object without telling of
  // a death; the count on arrival has to leave out both.
  Soldier(1).Die();
  engine::Destroy(&Soldier(2).Owner());
  world.StepFrames(1);
  MoveInto(Tank());
  EXPECT_EQ(Watched().EnemiesCount(), 0) << "one dead but not yet gone, one gone";
  EXPECT_EQ(gWoken, std::vector<std::string>{}) << "neither is woken: no health bar over a dying soldier";
  Stop();
  // Just past the 1.0 s delay of the template, counted from the stop.
  world.StepSeconds(1.1);
  EXPECT_EQ(clears, 1) << "the platform clears as an empty one";
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PlatformWorld, AnEntryOfTheSoldiersThatIsNoEnemyIsReportedAndNotCounted) {
  Build(R"(, {"name": "Scarecrow"}, {"name": "S1", "components": [{"type": "EnemyProbe"}]})",
        R"(, "_soldiers": ["Scarecrow", "S1"])");
  EXPECT_TRUE(world.Log().Contains("soldier 0 (\"Scarecrow\") is no enemy; it is not counted"));
  MoveInto(Tank());
  Stop();
  EXPECT_EQ(Watched().EnemiesCount(), 1);
  Soldier(1).Die();
  // 15 s of stepping is at least 3 s of game time even if all of it ran at a scale of 0.2, which
  // covers the delay of 1 s.
  world.StepSeconds(3.0 / 0.2);
  EXPECT_EQ(clears, 1);
}

TEST_F(PlatformWorld, AnEmptyPlatformRaisesItsClearTheDelayAfterTheTankHasStoppedThere) {
  Build("", R"(, "_onPlatformClearDelay": 1.0)");
  // Stops before the tank has arrived, which must not count towards this platform's clear.
  Stop();
  MoveInto(Tank());
  EXPECT_FALSE(Watched().GetTransform().Find("Stop Trigger")->Owner().ActiveSelf()) << "the clear starts on arrival";
  world.StepSeconds(3.0);
  EXPECT_EQ(clears, 0) << "a stop before the arrival was at another platform";
  Stop();
  // 0.95 s is just short of the delay and the next 0.1 s takes it to 1.05, so the clear is pinned
  // to 1 s after the second stop.
  world.StepSeconds(0.95);
  EXPECT_EQ(clears, 0);
  world.StepSeconds(0.1);
  EXPECT_EQ(clears, 1);
  EXPECT_TRUE(Watched().Cleared());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "no slow motion without a kill";
  world.StepSeconds(3.0);
  EXPECT_EQ(clears, 1);
}

TEST_F(PlatformWorld, TheLastPlatformRaisesLevelCompleteAfter2_3sWhateverItsTemplateSaid) {
  // The template asks for 0.2 s, but the generator sets 2.3 s on the last platform: nothing after
  // 2.25 s, the event by 2.35 s.
  Build("", R"(, "_onPlatformClearDelay": 0.2)", true);
  int completions = 0;
  world.Assets().Find<SimpleEvent>("LevelComplete")->Subscribe(SimpleEvent::Handler::Function([&] { ++completions; }));
  MoveInto(Tank());
  Stop();
  world.StepSeconds(2.25);
  EXPECT_EQ(completions, 0);
  world.StepSeconds(0.1);
  EXPECT_EQ(completions, 1);
  // The counter listens to both channels, so 1 means that the completion was the only event.
  EXPECT_EQ(clears, 1) << "and never PlatformCleared";
}

TEST_F(PlatformWorld, TheLastPlatformCompletesTheLevel2_3sOfGameTimeAfterItsLastKill) {
  BuildWithSoldiers(1, true);
  double completedAt = -1.0;
  world.Assets().Find<SimpleEvent>("LevelComplete")->Subscribe(SimpleEvent::Handler::Function([&] {
    completedAt = engine::Time::GameTime();
  }));
  MoveInto(Tank());
  Stop();
  world.StepFrames(1);
  Soldier(1).Die();
  const double killedAt = engine::Time::GameTime();
  // The 0.5 s of slow motion takes 2.5 s of real time at a scale of 0.2 and the other 1.8 s pass
  // at normal speed, so 8 s leaves ample room.
  world.StepSeconds(8.0);
  // Measured in game time, with one frame at 60 per second as the tolerance, since events fall on
  // frames.
  EXPECT_NEAR(completedAt - killedAt, 2.3, 1.0 / 60.0);
  EXPECT_EQ(clears, 1);
}

TEST_F(PlatformWorld, CountsTheActiveExplosiveObjectsOnArrivalAndAtTheClear) {
  Build(R"(, {"name": "Barrels", "children": [
              {"name": "One", "components": [{"type": "ExplosiveObject", "_noHits": 1}]},
              {"name": "Two", "components": [{"type": "ExplosiveObject", "_noHits": 1}]},
              {"name": "Off", "active": false, "components": [{"type": "ExplosiveObject", "_noHits": 1}]}]})");
  MoveInto(Tank());
  // "Off" is inactive and is not counted, which leaves "One" and "Two".
  EXPECT_EQ(Watched().startExplosiveObjects, 2);
  Watched()
      .GetTransform()
      .Find("Barrels/One")
      ->Owner()
      .GetComponent<Brenvik::ExplosiveObject>()
      ->ExplodeImmediate(0.0f);
  Stop();
  // Long enough for the 1 s delay to end, by which time the second count has been taken without
  // the exploded barrel.
  world.StepSeconds(3.0);
  EXPECT_EQ(Watched().endExplosiveObjects, 1);
}

TEST(PlatformStopTriggerPlace, ATriggerOnThePlatformsOwnObjectIsAnErrorOfTheTable) {
  TestData data = LevelData(LevelEntry(R"(["P30", "SelfTriggered"])"));
  data.Template("SelfTriggered", R"({"name": "SelfTriggered", "components": [
      {"type": "BoxCollider", "isTrigger": true}, {"type": "PlatformStopTrigger"},
      {"type": "Platform", "_trigger": ".", "_timeScalingSystem": "Time", "_onTankStopped": "TankStopped",
       "onPlatformCleared": "PlatformCleared", "distance": 10}]})");
  TestWorld world;
  // Returns the errors for inspection. P30 is sound, so the one error must belong to the second
  // platform, `platforms[1]` counting from zero.
  const std::vector<engine::DataError> errors = world.TryLoad(data, true);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(std::string(errors[0].what()).find("levels[0].platforms[1]"), std::string::npos) << errors[0].what();
  EXPECT_NE(
      std::string(errors[0].what())
          .find("platform \"SelfTriggered\": its stop trigger is on the platform's own object; it must be on a child"),
      std::string::npos)
      << errors[0].what();
}

TEST(PlatformStopTriggerPlace, APlatformOutsideTheTableWithItsTriggerOnItselfIsReportedAndStillClears) {
  TestWorld world;
  // The platform is placed straight in the scene with no level table, so the fault is not caught
  // as a table error and shows up in the log instead.
  world
      .Load(TestData()
                .Shared("shared/a.json", R"([{"name": "TankStopped", "type": "SimpleEvent"},
                    {"name": "Cleared", "type": "SimpleEvent"}, {"name": "Time", "type": "TimeScalingSystem"}])")
                .Scene("Game", R"({"objects": [
                    {"name": "Bad", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
                       {"type": "PlatformStopTrigger"},
                       {"type": "Platform", "_trigger": "Bad", "_timeScalingSystem": "Time", "_onTankStopped": "TankStopped",
                        "onPlatformCleared": "Cleared", "_onPlatformClearDelay": 0.5}]},
                    {"name": "Tank", "tag": "Player", "transform": {"position": [0, 0, -10]},
                     "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]}]})"))
      .Start(0);
  EXPECT_TRUE(world.Log().Contains(
      "Platform \"Bad\": its stop trigger is on the platform's own object; it must be on a child"));
  int clears = 0;
  world.Assets().Find<SimpleEvent>("Cleared")->Subscribe(SimpleEvent::Handler::Function([&] { ++clears; }));
  // Root 1 is the tank, the second object of the scene.
  world.Scenes().ActiveScene().Root(1).GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  world.StepFrames(3);
  world.Assets().Find<SimpleEvent>("TankStopped")->Invoke();
  world.StepSeconds(0.6);
  // Elsewhere the clear switches off the trigger's object. Here that object is the platform
  // itself, which has to stay on until its 0.5 s delay is over.
  EXPECT_EQ(clears, 1) << "the platform stays on and clears";
}

}  // namespace
