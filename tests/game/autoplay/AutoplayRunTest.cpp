#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Json.h"
#include "support/GameProcess.h"

namespace {

using testing_support::GameOutcome;
using testing_support::HeadlessReport;
using testing_support::RunGame;
using testing_support::ScratchFolder;

// The built-in player wins the first level of the shipped game, and --levels ends the run there:
// a change that makes the game unwinnable fails here.
TEST(Autoplay, WinsTheFirstLevelAndTheRunEndsThere) {
  const engine::Json report = HeadlessReport(ScratchFolder("data").path, "--autoplay --levels 1 --frames 9000");
  ASSERT_TRUE(report.is_object());
  ASSERT_EQ(report["levels"].size(), 1u) << report["levels"].dump();
  EXPECT_EQ(report["levels"][0]["result"], "won") << report["levels"].dump();
  EXPECT_EQ(report["levels"][0]["platformsCleared"], report["levels"][0]["platforms"]);
  EXPECT_LT(report["frames"].get<int>(), 9000) << "the run ends with the level, not with its frames";
  EXPECT_EQ(report["interrupted"], false);
}

// The bot's touches go through the input a recording captures: the recording replays without the
// bot to the same end.
TEST(Autoplay, RecordedRunReplaysWithoutTheBot) {
  const ScratchFolder recordings("autoplay-recordings");
  std::filesystem::create_directories(recordings.path);
  const std::string file = (recordings.path / "bot.rec").string();
  const engine::Json recorded =
      HeadlessReport(ScratchFolder("data").path, "--autoplay --bot-skill 0.6 --frames 700 --record " + file);
  const engine::Json replayed = HeadlessReport(ScratchFolder("data").path, "--input " + file);
  ASSERT_TRUE(recorded.is_object() && replayed.is_object());
  EXPECT_GT(replayed["levels"][0]["kills"].get<int>(), 0) << "the replay fought: " << replayed["levels"].dump();
  EXPECT_EQ(replayed["levels"], recorded["levels"]);
  EXPECT_EQ(replayed["stateHash"], recorded["stateHash"]);
}

TEST(Autoplay, MalformedFlagsExit2NamingTheFlag) {
  for (const auto& [flags, problem] : {std::pair{"--bot-skill 1.5", "the flag --bot-skill does not take \"1.5\""},
                                       std::pair{"--bot-skill strong", "the flag --bot-skill does not take \"strong\""},
                                       std::pair{"--levels 0", "the flag --levels does not take \"0\""}}) {
    const GameOutcome outcome = RunGame(flags);
    EXPECT_EQ(outcome.exitCode, 2) << flags;
    EXPECT_NE(outcome.output.find(problem), std::string::npos) << outcome.output;
  }
}

}  // namespace
