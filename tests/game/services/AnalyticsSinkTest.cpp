// The analytics sink: one JSON line per event in the data directory, a line in the log, and a
// file that never grows past its cap.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/platform/WallClock.h"
#include "game/services/analytics/AnalyticsSink.h"
#include "support/ScratchDataDirectory.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

using Brenvik::AnalyticsSink;
using engine::Json;
using testing_support::TestData;
using testing_support::TestWorld;

// Parses each line by itself, so an event spread over two lines would not get through. A file that
// cannot be opened gives an empty list.
std::vector<Json> Lines(const fs::path& file) {
  std::vector<Json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

class AnalyticsSinkTest : public testing::Test {
 protected:
  // `settings` is spliced in as raw JSON members after a comma, so it must hold at least one,
  // without a trailing comma. The sink returned belongs to the world's assets.
  AnalyticsSink& Load(const std::string& settings) {
    TestData data;
    data.Shared("shared/analytics.json", R"([{"name": "Analytics", "type": "AnalyticsSink", )" + settings + "}]");
    world.Load(data).Start();
    return *world.Assets().Find<AnalyticsSink>("Analytics");
  }

  // Declared before the world, so the directory is there before the sink writes and is removed
  // only after the world has gone.
  const testing_support::ScratchDataDirectory scratch{"analytics"};
  const fs::path& dataDir = scratch.path;
  TestWorld world;
};

TEST_F(AnalyticsSinkTest, EachEventIsOneLineWithItsTimeUserAndParameters) {
  // Holds the clock still while it lives, so the time in the first line can be compared exactly.
  const engine::WallClock::Fixed fixed(*engine::WallClock::FromIso8601("2025-01-31T13:05:09Z"));
  AnalyticsSink& analytics = Load(R"("_fileName": "analytics.jsonl")");
  analytics.LevelCompleted(3);
  // The id counts for later events only: the first line keeps a null user, the second has "u1".
  analytics.SetCustomUserId("u1");
  analytics.LevelFailed(4);
  analytics.LogEvent("level_won", {{"level", 4.0}, {"note", "a \"quoted\"\nline"}});
  const std::vector<Json> lines = Lines(dataDir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(
      lines[0],
      Json::parse(
          R"({"time": "2025-01-31T13:05:09Z", "event": "level_completed", "user": null, "params": {"level": 3}})"));
  EXPECT_EQ(lines[1]["event"], "failed");
  EXPECT_EQ(lines[1]["user"], "u1");
  EXPECT_EQ(lines[2]["params"]["note"], "a \"quoted\"\nline") << "a text with a line break stays on its line";
  EXPECT_TRUE(world.Log().Contains(R"(: Analytics: level_completed {"level":3})"));
}

TEST_F(AnalyticsSinkTest, AFullFileMovesAsideAndTheTwoNeverPassTwiceTheCap) {
  AnalyticsSink& analytics = Load(R"("_fileName": "events.jsonl", "_maxKilobytes": 1)");
  // A line takes roughly 90 bytes, so 60 events come to about 5 KB against a cap of 1024 bytes.
  // The file therefore moves aside several times, each move replacing the previous ".1", and no
  // ".2" appears.
  for (int level = 0; level < 60; ++level) analytics.LevelCompleted(level);
  const fs::path current = dataDir / "events.jsonl";
  const fs::path previous = dataDir / "events.jsonl.1";
  ASSERT_TRUE(fs::exists(previous));
  EXPECT_LE(fs::file_size(current), 1024u);
  EXPECT_LE(fs::file_size(previous), 1024u);
  EXPECT_EQ(Lines(current).back()["params"]["level"], 59) << "the newest events are in the current file";
  EXPECT_FALSE(fs::exists(dataDir / "events.jsonl.2"));

  // At over 2000 bytes this event could not fit even in an empty file. It is reported and dropped,
  // and the last line is still level 59.
  analytics.LogEvent("huge", {{"blob", std::string(2000, 'x')}});
  EXPECT_TRUE(world.Log().Contains("larger than the file may be"));
  EXPECT_EQ(Lines(current).back()["params"]["level"], 59);
}

TEST(AnalyticsSink, TheFileMustBeAPlainNameInTheDataDirectory) {
  // One name climbs out of the directory, one is absolute, one names a subdirectory and one is a
  // bare parent. Each gets a fresh world and is refused while loading, with exactly one error.
  for (const char* name : {"../escape.jsonl", "/tmp/x.jsonl", "logs/a.jsonl", ".."}) {
    SCOPED_TRACE(name);
    TestWorld other;
    TestData data;
    data.Shared("shared/analytics.json",
                std::string(R"([{"name": "Analytics", "type": "AnalyticsSink", "_fileName": ")") + name + "\"}]");
    EXPECT_EQ(other.TryLoad(data).size(), 1u);
  }
}

}  // namespace
