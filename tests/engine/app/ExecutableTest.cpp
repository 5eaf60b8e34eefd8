/*
 * Runs the built game as a separate process and judges it by its exit code, its output and the
 * JSON report it writes. The runs that are expected to work exit with 0, broken data gives 1, and
 * a bad command line gives 2 together with the usage text. Most report checks go through
 * HeadlessReport with a data folder: a fresh one keeps runs independent, and a shared one shows
 * what is saved between them. The report's state hash then tells whether two runs ended alike.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Json.h"
#include "support/GameProcess.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

using testing_support::GameOutcome;
using testing_support::HeadlessReport;
using testing_support::RunGame;
using testing_support::RunGameIn;
using testing_support::ScratchFolder;

TEST(Executable, HeadlessRunOfTheShippedGameExitsCleanly) {
  // The process id in the name keeps test processes that run at the same time from writing over
  // each other's report.
  const fs::path report = fs::temp_directory_path() / ("ironcourse-report-" + std::to_string(::getpid()) + ".json");
  const GameOutcome outcome = RunGame("--headless --frames 120 --report " + report.string());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  const engine::Json summary = engine::ReadJsonFile(report, "report");
  EXPECT_EQ(summary["frames"], 120);
  // 120 frames make 2 seconds of game time, a fixed step of 1/60 second however fast the machine
  // runs them.
  EXPECT_NEAR(summary["gameSeconds"].get<double>(), 2.0, 1e-6);
  fs::remove(report);
}

TEST(Executable, ShippedDataValidates) {
  const GameOutcome outcome = RunGame("--validate");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

TEST(Executable, ValidationRefusesATruncatedFileAndNamesIt) {
  // The message has to name the file relative to the assets folder, so that whoever edits the data
  // can find it.
  const GameOutcome outcome = RunGame("--validate --assets " + testing_support::TestWorld::FixturePath("truncated"));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.output.find("shared/channels.json: malformed JSON at"), std::string::npos) << outcome.output;
}

TEST(Executable, BrokenDataStopsTheGameWithAnError) {
  // Same broken data without --validate: a normal start must also end with 1 and not play on with
  // part of the data.
  const GameOutcome outcome =
      RunGame("--headless --frames 1 --assets " + testing_support::TestWorld::FixturePath("truncated"));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.output.find("shared/channels.json"), std::string::npos) << outcome.output;
}

TEST(Executable, UnknownFlagPrintsTheUsageAndExits2) {
  const GameOutcome outcome = RunGame("--turbo");
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(outcome.output.find("unknown flag: --turbo"), std::string::npos);
  EXPECT_NE(outcome.output.find("Usage: ironcourse"), std::string::npos);
}

TEST(Executable, TheReportRecordsChannelsVariablesFrameCostsMemoryAndState) {
  // The temporary ScratchFolder lives until the end of the full expression, so its folder outlasts
  // the run that uses it. Three seconds at 60 frames each give the 180 frames expected below.
  const engine::Json report = HeadlessReport(ScratchFolder("data").path, "--seconds 3");
  ASSERT_TRUE(report.is_object());
  for (const char* member : {"seed", "scene", "headless", "frames", "gameSeconds", "realSeconds", "interrupted"}) {
    EXPECT_TRUE(report.contains(member)) << member;
  }
  EXPECT_EQ(report["frames"], 180);
  EXPECT_EQ(report["channels"]["AppAwake"], 1);
  EXPECT_EQ(report["channels"]["AppStart"], 1);
  EXPECT_EQ(report["channels"]["AppQuit"], 1);
  // Asks with contains, since reading a missing key through [] on a const JSON object is not
  // allowed.
  EXPECT_FALSE(report["channels"].contains("TankStopped")) << "a channel never raised is left out";
  EXPECT_EQ(report["variables"]["CurrentLevel"], 0);
  EXPECT_EQ(report["variables"]["Muted"], true);
  const engine::Json& frameMs = report["frameMs"];
  EXPECT_GT(frameMs["median"].get<double>(), 0.0);
  EXPECT_LE(frameMs["median"].get<double>(), frameMs["p99"].get<double>());
  EXPECT_LE(frameMs["p99"].get<double>(), frameMs["max"].get<double>());
  EXPECT_GT(report["peakRssMb"].get<double>(), 1.0);
  // Finding no character outside the set means lowercase hex digits throughout. An empty text
  // would pass this as well, so the length is checked too: 16 digits for 64 bits.
  EXPECT_EQ(report["stateHash"].get<std::string>().find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(report["stateHash"].get<std::string>().size(), 16u);
}

TEST(Executable, RunsWithTheSameSeedEndInTheSameStateHash) {
  // Each call gets its own data folder, so no saved level or setting leaks from one run into the
  // next. A report without the member gives an empty text.
  const auto hash = [](const std::string& flags) {
    return HeadlessReport(ScratchFolder("data").path, flags).value("stateHash", std::string());
  };
  const std::string first = hash("--seconds 3 --seed 7");
  // Without this check, two runs that both lack a hash would compare as equal and pass.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(hash("--seconds 3 --seed 7"), first);
  // Two seconds stop after 120 frames instead of 180, with the seed unchanged.
  EXPECT_NE(hash("--seconds 2 --seed 7"), first) << "the frame count is part of the state";
  EXPECT_NE(hash("--seconds 3 --seed 7 --level 4"), first) << "so are the variables";
}

// The player's sandbox plays its scripted finger (aim, fire, zoom, a missile); the recording of
// that run replays to the same end, the finger stepping back for the recording's touches.
TEST(Executable, ARecordedRunReplaysToTheSameStateHash) {
  // Kept apart from the data folders because the recording has to survive both runs, while each
  // run starts from a data folder of its own. Saved state from the first run could otherwise
  // change the replay.
  const ScratchFolder recordings("recordings");
  fs::create_directories(recordings.path);
  const std::string file = (recordings.path / "in.rec").string();
  const engine::Json recorded = HeadlessReport(ScratchFolder("data").path, "--scene 5 --frames 370 --record " + file);
  // No --frames here: the length must come from the recording, which the check for 370 frames
  // proves.
  const engine::Json replayed = HeadlessReport(ScratchFolder("data").path, "--scene 5 --input " + file);
  ASSERT_TRUE(recorded.is_object() && replayed.is_object());
  EXPECT_EQ(replayed["frames"], 370) << "a replay lasts as long as the recorded run";
  EXPECT_EQ(replayed["channels"]["MissileLaunch"], 1) << "the touches came from the recording";
  EXPECT_EQ(replayed["stateHash"], recorded["stateHash"]);
  // A recording that is not there must stop the game with a message naming the file, not start a
  // run without input.
  const GameOutcome missing = RunGame("--headless --input " + file + ".missing");
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.output.find("in.rec.missing: the recording cannot be read"), std::string::npos) << missing.output;
}

// --level wins over the saved level and is saved like any change of the level.
TEST(Executable, LevelFlagOverridesTheSavedLevelAndIsKept) {
  // One folder serves all three runs, in this order. The first saves level 3, the second gives no
  // --level and must find 3 again, and the third replaces it with 1.
  const ScratchFolder data("data");
  EXPECT_EQ(HeadlessReport(data.path, "--frames 10 --level 3")["variables"]["CurrentLevel"], 3);
  EXPECT_EQ(HeadlessReport(data.path, "--frames 10")["variables"]["CurrentLevel"], 3);
  EXPECT_EQ(HeadlessReport(data.path, "--frames 10 --level 1")["variables"]["CurrentLevel"], 1);
}

TEST(Executable, MalformedValuesExit2NamingTheFlag) {
  // One game flag and one engine flag, to show that both kinds of refusal reach the same exit code
  // and usage text.
  for (const auto& [flags, problem] : {std::pair{"--level abc", "the flag --level does not take \"abc\""},
                                       std::pair{"--frames -1", "the flag --frames does not take \"-1\""}}) {
    const GameOutcome outcome = RunGame(flags);
    EXPECT_EQ(outcome.exitCode, 2) << flags;
    EXPECT_NE(outcome.output.find(problem), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("Usage: ironcourse"), std::string::npos);
  }
}

TEST(Executable, HelpListsTheGameFlagsBesideTheEngines) {
  const GameOutcome outcome = RunGame("--help");
  EXPECT_EQ(outcome.exitCode, 0);
  for (const char* flag : {"\n  --headless ", "\n  --report FILE ", "\n  --level N ", "\n  --autoplay "}) {
    EXPECT_NE(outcome.output.find(flag), std::string::npos) << flag << outcome.output;
  }
}

}  // namespace
