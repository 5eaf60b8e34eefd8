/*
 * Runs particle systems inside whole scenes and checks what is alive after time has been stepped.
 * Emitter wraps a fragment of JSON settings into a scene, a TestWorld loads and starts it, and
 * StepFrames or StepSeconds moves it on before the test reads counts, positions or the owner's
 * state. Effect() finds the system by a global lookup, so it needs a world that has already been
 * started. Durations and lifetimes are spaced so that the checks fall between two events, such as
 * the end of emission and the first death.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ObjectLifetime.h"
#include "support/TestWorld.h"

namespace {

using engine::ParticleSystem;
using testing_support::TestData;
using testing_support::TestWorld;

// A scene of one particle system with the given settings (and a child system when `child` is
// not empty).
TestData Emitter(const std::string& settings, const std::string& child = "") {
  // The settings are spliced in after a comma, so they must be at least one key-value pair,
  // without enclosing braces. The closing "}]" ends the component and its array but leaves the
  // object open for children.
  std::string node = R"({"name": "Effect", "components": [{"type": "ParticleSystem", )" + settings + "}]";
  if (!child.empty()) {
    node += R"(, "children": [{"name": "Child", "components": [{"type": "ParticleSystem", )" + child + "}]}]";
  }
  return TestData().Scene("Effects", R"({"objects": [)" + node + "}]}");
}

// Dereferences the result of the lookup, so a particle system must exist. With a parent and a
// child in the scene, the stop action test relies on getting the parent.
ParticleSystem& Effect() { return *engine::FindObjectOfType<ParticleSystem>(); }

TEST(ParticleSystem, BurstsEmitTheirCountOnceEachCycle) {
  TestWorld world;
  world
      .Load(Emitter(R"("duration": 1, "looping": true, "rateOverTime": 0, "startLifetime": 5,
                        "bursts": [{"time": 0, "count": 12}, {"time": 0.5, "count": 3}])"))
      .Start();
  world.StepFrames(1);
  EXPECT_EQ(Effect().ParticleCount(), 12);
  // The 5 second lifetime outlasts the whole test, so nothing dies and the counts simply add up:
  // 12, then 12 + 3 = 15, then 15 + 12 = 27 in the second cycle.
  world.StepSeconds(0.5);
  EXPECT_EQ(Effect().ParticleCount(), 15);
  world.StepSeconds(0.5);
  EXPECT_EQ(Effect().ParticleCount(), 27) << "the next cycle bursts again";
}

TEST(ParticleSystem, TheRateAndTheLifetimeSetHowManyLive) {
  TestWorld world;
  world.Load(Emitter(R"("rateOverTime": 30, "startLifetime": 0.5, "duration": 5)")).Start();
  world.StepSeconds(0.25);
  // Nothing has died yet at 0.25 s, so the count is what was emitted: 30 * 0.25 = 7.5, hence the
  // tolerance of one.
  EXPECT_NEAR(Effect().ParticleCount(), 7, 1);
  world.StepSeconds(2.0);
  // Half a second of particles at 30 per second.
  EXPECT_NEAR(Effect().ParticleCount(), 15, 1);
}

TEST(ParticleSystem, ACycleThatDoesNotLoopEndsWhenItsLastParticleDies) {
  TestWorld world;
  world
      .Load(Emitter(R"("duration": 0.5, "looping": false, "rateOverTime": 0, "startLifetime": [0.8, 1.0],
                        "bursts": [{"time": 0, "count": 20}])"))
      .Start();
  world.StepFrames(1);
  ParticleSystem& effect = Effect();
  EXPECT_TRUE(effect.IsPlaying());
  // Now past the 0.5 s cycle but short of 0.8 s, the shortest lifetime in the range, so all 20
  // particles must still be there.
  world.StepSeconds(0.6);
  EXPECT_FALSE(effect.IsEmitting());
  EXPECT_TRUE(effect.IsPlaying()) << "its particles still live";
  EXPECT_EQ(effect.ParticleCount(), 20);
  // About 1.1 s after the burst even the longest lifetime of 1.0 s has run out.
  world.StepSeconds(0.5);
  EXPECT_EQ(effect.ParticleCount(), 0);
  EXPECT_FALSE(effect.IsPlaying());
  effect.Play();
  world.StepFrames(1);
  EXPECT_EQ(effect.ParticleCount(), 20) << "played again, it bursts again";
}

TEST(ParticleSystem, StopLetsParticlesDieAndStopAndClearRemovesThem) {
  TestWorld world;
  world.Load(Emitter(R"("rateOverTime": 60, "startLifetime": 1)")).Start();
  world.StepSeconds(0.5);
  ParticleSystem& effect = Effect();
  const int alive = effect.ParticleCount();
  // Around 60 * 0.5 = 30 are expected. The later "fewer than before, but not zero" checks mean
  // little without a good number to start from.
  ASSERT_GT(alive, 20);
  effect.Stop();
  // An explicit Stop ends IsPlaying at once, even with particles alive, unlike a cycle that runs
  // out by itself, which counts as playing until its last particle is gone.
  EXPECT_FALSE(effect.IsPlaying());
  // The particles are up to 0.5 s old at the stop and live for 1 s. After 0.75 s those younger
  // than 0.25 s at the stop remain, about half of them.
  world.StepSeconds(0.75);
  EXPECT_LT(effect.ParticleCount(), alive) << "no new ones, the oldest died";
  EXPECT_GT(effect.ParticleCount(), 0) << "the others live on";
  world.StepSeconds(1.0);
  EXPECT_EQ(effect.ParticleCount(), 0);

  effect.Play();
  world.StepSeconds(0.5);
  // No time is stepped before the count is read, so the zero can't come from particles dying of
  // age.
  effect.Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(effect.ParticleCount(), 0);
}

TEST(ParticleSystem, ClearKeepsEmitting) {
  TestWorld world;
  world.Load(Emitter(R"("rateOverTime": 60, "startLifetime": 2)")).Start();
  world.StepSeconds(0.5);
  Effect().Clear();
  EXPECT_EQ(Effect().ParticleCount(), 0);
  // With a lifetime of 2 s none of the new particles die: 60 * 0.5 = 30. Had Clear left the old
  // ones, there would be about 60.
  world.StepSeconds(0.5);
  EXPECT_NEAR(Effect().ParticleCount(), 30, 1);
}

TEST(ParticleSystem, NeverMoreThanMaxParticles) {
  TestWorld world;
  world.Load(Emitter(R"("maxParticles": 25, "rateOverTime": 0, "bursts": [{"time": 0, "count": 100}])")).Start();
  // The second frame would show the rest of the burst of 100 if it were merely postponed by the
  // cap.
  world.StepFrames(2);
  EXPECT_EQ(Effect().ParticleCount(), 25);
}

TEST(ParticleSystem, WithoutPlayOnAwakeNothingHappensUntilPlayReachesChildrenToo) {
  TestWorld world;
  world
      .Load(Emitter(R"("playOnAwake": false, "rateOverTime": 0, "bursts": [{"time": 0, "count": 5}])",
                    R"("playOnAwake": false, "rateOverTime": 0, "bursts": [{"time": 0, "count": 7}])"))
      .Start();
  world.StepFrames(3);
  const std::vector<ParticleSystem*> systems = engine::FindObjectsOfType<ParticleSystem>();
  ASSERT_EQ(systems.size(), 2u);
  EXPECT_EQ(systems[0]->ParticleCount() + systems[1]->ParticleCount(), 0);
  // From here the order of the lookup matters: the first system must be the parent, because its
  // Play has to start the other one too. The different burst sizes, 5 and 7, tell them apart.
  systems[0]->Play();
  world.StepFrames(1);
  EXPECT_EQ(systems[0]->ParticleCount(), 5);
  EXPECT_EQ(systems[1]->ParticleCount(), 7);
  // False as the first argument keeps the stop from reaching the children, so the 7 particles of
  // the other system stay.
  systems[0]->Stop(false, engine::ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(systems[1]->ParticleCount(), 7) << "only the system itself";
}

TEST(ParticleSystem, RunsOnGameTime) {
  TestWorld world;
  world
      .Load(Emitter(R"("rateOverTime": 60, "startLifetime": 10, "startSpeed": 2, "shape": "Cone", "angle": 0,
                        "radius": 0)"))
      .Start();
  world.StepSeconds(0.5);
  ParticleSystem& effect = Effect();
  const int count = effect.ParticleCount();
  // An angle and radius of 0 send the particles from one point straight along Z, and the 10 s
  // lifetime keeps the same particle at the front for the whole test.
  const float lead = effect.Particles().front().position.z;
  engine::Time::SetTimeScale(0.0f);
  // At a time scale of 0 this second adds no game time, so both the count and the position must
  // match exactly.
  world.StepSeconds(1.0);
  EXPECT_EQ(effect.ParticleCount(), count);
  EXPECT_EQ(effect.Particles().front().position.z, lead);
  engine::Time::SetTimeScale(0.5f);
  world.StepSeconds(1.0);
  // Straight along the cone's axis at 2 units per second, for half a second of game time.
  EXPECT_NEAR(effect.Particles().front().position.z, lead + 1.0f, 0.05f);
}

TEST(ParticleSystem, GravityAndSpaceAreApplied) {
  TestWorld world;
  world
      .Load(Emitter(R"("rateOverTime": 0, "bursts": [{"time": 0, "count": 1}], "startSpeed": 0,
                        "startLifetime": 10, "gravityModifier": 1, "simulationSpace": "World", "radius": 0)"))
      .Start();
  world.StepFrames(1);
  ParticleSystem& effect = Effect();
  // Moving the emitter after the burst is what tells the spaces apart: a particle simulated in
  // local space would be carried along to x = 5.
  effect.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  world.StepSeconds(1.0);
  const ParticleSystem::Particle& particle = effect.Particles().front();
  // One second of fall from rest gives -9.81. The tolerance of 0.2 is what gravity adds in about
  // 0.02 s.
  EXPECT_NEAR(particle.velocity.y, -9.81f, 0.2f);
  EXPECT_NEAR(particle.position.x, 0.0f, 1e-5f) << "world particles stay where they were emitted";
}

// The state expected of the system's owner after the effect is over. For an object that no longer
// exists, activeAfter isn't read.
struct StopActionCase {
  const char* action;
  bool activeAfter;
  bool existsAfter;
};

TEST(ParticleSystem, TheStopActionRunsOnceTheBurstIsOverAndItsLastParticleDied) {
  const StopActionCase cases[] = {{"None", true, true}, {"Disable", false, true}, {"Destroy", false, false}};
  for (const StopActionCase& c : cases) {
    SCOPED_TRACE(c.action);
    TestWorld world;
    world
        .Load(Emitter(R"("duration": 0.2, "looping": false, "rateOverTime": 0, "startLifetime": 0.5,
                          "bursts": [{"time": 0, "count": 20}], "stopAction": ")" +
                      std::string(c.action) + R"(")"))
        .Start();
    // A Ref is held because the object may be destroyed while the test runs: it then tests as
    // false, where a plain pointer would dangle.
    const engine::Ref<engine::SceneObject> effect = &Effect().Owner();
    // Emission ends at 0.2 s and the particles die at 0.5 s, so 0.4 s lies between the two and 0.7
    // s, after the next step, lies beyond both.
    world.StepSeconds(0.4);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->ActiveSelf()) << "emission ended, particles still live";
    world.StepSeconds(0.3);
    EXPECT_EQ(static_cast<bool>(effect), c.existsAfter);
    if (effect) {
      EXPECT_EQ(effect->ActiveSelf(), c.activeAfter);
    }
  }
}

TEST(ParticleSystem, TheStopActionWaitsForTheChildSystemsAndFollowsAStopOfALoopingOne) {
  TestWorld world;
  world
      .Load(Emitter(R"("looping": true, "rateOverTime": 30, "startLifetime": 0.3, "stopAction": "Destroy")",
                    R"("looping": true, "rateOverTime": 30, "startLifetime": 1.0)"))
      .Start();
  const engine::Ref<engine::SceneObject> effect = &Effect().Owner();
  world.StepSeconds(2.0);
  ASSERT_TRUE(effect) << "a looping effect is never over by itself";
  Effect().Stop();
  // The parent's own particles last 0.3 s and are gone by now, but the child's last 1.0 s. Only at
  // 1.2 s after the stop are both empty.
  world.StepSeconds(0.6);
  EXPECT_TRUE(effect) << "the child's particles still live";
  // The owner can go now only because Stop reached the looping child as well; a child that kept
  // emitting would hold it back.
  world.StepSeconds(0.6);
  EXPECT_FALSE(effect);
}

TEST(ParticleSystem, AttractedParticlesFlyFreelyUntilTheirStartThenArriveAsTheyDie) {
  TestWorld world;
  world
      .Load(TestData().Scene("Effects", R"({"objects": [
      {"name": "Counter", "transform": {"position": [10, 0, 0]}},
      {"name": "Coins", "components": [{"type": "ParticleSystem", "looping": false, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 8}], "startLifetime": 1, "startSpeed": 2, "shape": "Sphere",
        "radius": 0, "attractor": {"target": "Counter", "start": 0.5}}]}]})"))
      .Start();
  ParticleSystem& coins = Effect();
  ASSERT_NE(coins.AttractorTarget(), nullptr);
  // Halfway to the attractor's start at 0.5. Until then PositionOf equals the simulated position,
  // which is 2 * 0.25 = 0.5 units from the centre.
  world.StepSeconds(0.25);
  ASSERT_EQ(coins.ParticleCount(), 8);
  for (const ParticleSystem::Particle& coin : coins.Particles()) {
    EXPECT_NEAR(glm::distance(coins.PositionOf(coin), coin.position), 0.0f, 1e-5f) << "not pulled yet";
    EXPECT_NEAR(glm::length(coin.position), 0.5f, 0.05f);
  }
  // The target moves after the particles were emitted, so the pull has to follow where it is now
  // and not where it was at the burst.
  coins.AttractorTarget()->SetPosition({0.0f, 10.0f, 0.0f});
  // Brings the age to about 0.98 of a 1 s life: the pull is nearly complete and no particle has
  // died yet.
  world.StepSeconds(0.73);
  ASSERT_EQ(coins.ParticleCount(), 8);
  const engine::Vec3 target(0.0f, 10.0f, 0.0f);
  for (const ParticleSystem::Particle& coin : coins.Particles()) {
    EXPECT_GT(coin.age, 0.95f);
    // The particle's own position keeps flying freely, and PositionOf adds the pull. Some 2 units
    // out, a coin is 8 to 12 units from the target, so it must be pulled to within 0.16 to 0.24 of
    // it.
    EXPECT_LT(glm::distance(coins.PositionOf(coin), target), 0.02f * glm::distance(coin.position, target))
        << "all but at the target that moved, just before dying";
  }
}

TEST(ParticleSystem, TheShowcasesPuffOfSmokeRemovesItselfOnceItIsOver) {
  // The index of the scene in the shipped assets that holds the "Puff" root object; it has to
  // change if the scenes there are reordered.
  constexpr int kEngineSandboxScene = 8;
  TestWorld world;
  for (const engine::DataError& error : world.Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
  world.Start(kEngineSandboxScene);
  engine::Ref<engine::SceneObject> found;
  for (engine::SceneObject* root : world.Scenes().ActiveScene().Roots()) {
    if (root->Name() == "Puff") found = root;
  }
  // An empty Ref would also satisfy the final check, so the object must be found first.
  ASSERT_TRUE(found);
  world.StepSeconds(2.0);
  EXPECT_TRUE(found) << "still smoking";
  world.StepSeconds(1.0);
  EXPECT_FALSE(found);
}

}  // namespace
