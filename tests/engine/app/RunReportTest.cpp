/*
 * Covers the parts a run report is made of: the state hash, the hashing of scene objects, the
 * frame time summary and the ordered report itself. StateHash takes integers, texts and floats one
 * after another and gives the result as hex text. SceneHash builds a new world for each call, so
 * two hashes differ just by the change made in that world. RunReport owns a hash of its own and
 * adds its text when it is turned into JSON.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/app/FrameTimes.h"
#include "engine/app/RunReport.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using engine::StateHash;
using std::chrono::microseconds;

// The FNV-1a hash is part of the report's promise: the same feed gives the same text in every build.
TEST(StateHash, IsFnv1aOverTheFedBytes) {
  // With nothing fed, the hash is the 64-bit FNV-1a starting value.
  EXPECT_EQ(StateHash().Hex(), "cbf29ce484222325");
  StateHash hash;
  hash.AddInteger(180);
  hash.AddText("ab");
  hash.AddFloat(1.5f);
  EXPECT_EQ(hash.Hex(), "df5efde3af27add1");
}

TEST(StateHash, TextsCarryTheirLengthSoFeedsCannotLineUp) {
  // Both feeds hold the letters "abc" in the same order, so hashing the letters alone would give
  // one result for the two.
  StateHash split;
  split.AddText("ab");
  split.AddText("c");
  StateHash other;
  other.AddText("a");
  other.AddText("bc");
  EXPECT_NE(split.Hex(), other.Hex());
}

// Root 0 is Tank with the child Turret, root 1 is Crate; the changes below address them by these
// indices.
const char* kScene = R"({"objects": [
    {"name": "Tank", "transform": {"position": [0, 0, 5]}, "children": [{"name": "Turret"}]},
    {"name": "Crate", "transform": {"rotation": [0, 90, 0], "scale": [2, 2, 2]}}]})";

// The hash of the scene objects after `change`, in a fresh world.
std::string SceneHash(const std::function<void(engine::SceneRuntime&)>& change = {}) {
  testing_support::TestWorld world;
  world.Load(testing_support::TestData().Scene("Main", kScene)).Start();
  if (change) change(world.Scenes());
  // The frame runs with or without a change, so a changed world is hashed at the same point as the
  // untouched one.
  world.StepFrames(1);
  StateHash hash;
  engine::HashSceneObjects(world.Scenes(), hash);
  return hash.Hex();
}

engine::SceneObject& Root(engine::SceneRuntime& scenes, std::size_t index) { return scenes.ActiveScene().Root(index); }

TEST(StateHash, SceneObjectsHashTheSameInEveryWorldAndChangeWithTheirTransforms) {
  const std::string untouched = SceneHash();
  EXPECT_EQ(SceneHash(), untouched) << "object ids and addresses differ between worlds; the hash must not";
  // Each entry alters one thing, so a failure names the property the hash misses. The move is just
  // 0.001, from 5 to 5.001, which a hash of rounded positions could lose.
  const std::pair<const char*, std::function<void(engine::SceneRuntime&)>> changes[] = {
      {"moved",
       [](auto& scenes) {
         Root(scenes, 0).GetTransform().SetLocalPosition({0, 0, 5.001f});
       }},
      {"turned",
       [](auto& scenes) {
         Root(scenes, 1).GetTransform().SetLocalEulerAngles({0, 91, 0});
       }},
      {"scaled",
       [](auto& scenes) {
         Root(scenes, 1).GetTransform().SetLocalScale({2, 2, 1});
       }},
      {"child moved",
       [](auto& scenes) {
         Root(scenes, 0).Child(0).GetTransform().SetLocalPosition({0, 1, 0});
       }},
      {"deactivated", [](auto& scenes) { Root(scenes, 1).SetActive(false); }},
      {"renamed", [](auto& scenes) { Root(scenes, 1).SetName("Barrel"); }},
      {"destroyed", [](auto& scenes) { scenes.Destroy(Root(scenes, 1)); }},
      {"survives loads", [](auto& scenes) { scenes.DontDestroyOnLoad(Root(scenes, 1)); }},
  };
  // Every change is applied to its own fresh world, so they never add up.
  for (const auto& [change, apply] : changes) EXPECT_NE(SceneHash(apply), untouched) << change;
}

TEST(FrameTimes, SummaryIsMedianNearestRankP99AndMax) {
  engine::FrameTimes times;
  // With no frames added the summary is zeros, not a division by zero or a missing member.
  EXPECT_EQ(times.Summary(), (engine::Json{{"median", 0.0}, {"p99", 0.0}, {"max", 0.0}}));
  // Costs arrive from 100 ms down to 1 ms, so the summary cannot rely on their order. The median
  // of an even count is the mean of the middle two, (50 + 51) / 2 = 50.5, and the nearest rank for
  // p99 is 0.99 * 100 = 99, the 99th smallest.
  for (int cost = 100; cost >= 1; --cost) times.Add(microseconds(cost * 1000));
  EXPECT_EQ(times.Summary(), (engine::Json{{"median", 50.5}, {"p99", 99.0}, {"max", 100.0}}));

  engine::FrameTimes odd;
  // Added in microseconds, reported in milliseconds: the middle cost 2 becomes 0.002. For p99,
  // 0.99 * 3 = 2.97 rounds up to rank 3, which is also the maximum.
  for (const int cost : {3, 1, 2}) odd.Add(microseconds(cost));
  EXPECT_EQ(odd.Summary(), (engine::Json{{"median", 0.002}, {"p99", 0.003}, {"max", 0.003}}));
}

TEST(RunReport, MembersKeepTheirOrderAndTheStateHashComesLast) {
  engine::RunReport report;
  report.Set("seed", 1);
  report.Set("frames", 10);
  // Setting a member again replaces its value but keeps its first place, so three members remain:
  // seed, frames and the hash. Sorted keys would have put frames first.
  report.Set("seed", 2);
  report.Hash().AddInteger(10);
  const engine::Json json = report.ToJson();
  ASSERT_EQ(json.size(), 3u);
  EXPECT_EQ(json.begin().key(), "seed");
  EXPECT_EQ(json["seed"], 2);
  EXPECT_EQ((--json.end()).key(), "stateHash");
  EXPECT_EQ(json["stateHash"], report.Hash().Hex());
  EXPECT_GT(engine::PeakResidentMegabytes(), 1.0);
}

}  // namespace
