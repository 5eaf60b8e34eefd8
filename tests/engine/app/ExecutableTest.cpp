#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string output;
};

// Runs the game's executable with `flags`, its data directory in a fresh temporary folder.
Outcome RunGame(const std::string& flags) {
  const fs::path dataDir = fs::temp_directory_path() / ("ironcourse-test-" + std::to_string(::getpid()));
  const std::string command =
      std::string(IRONCOURSE_EXECUTABLE) + " --data-dir " + dataDir.string() + " " + flags + " 2>&1";
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) outcome.output += buffer;
  const int status = ::pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  fs::remove_all(dataDir);
  return outcome;
}

TEST(Executable, HeadlessRunOfTheShippedGameExitsCleanly) {
  const fs::path report = fs::temp_directory_path() / ("ironcourse-report-" + std::to_string(::getpid()) + ".json");
  const Outcome outcome = RunGame("--headless --frames 120 --report " + report.string());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  const engine::Json summary = engine::ReadJsonFile(report, "report");
  EXPECT_EQ(summary["frames"], 120);
  EXPECT_NEAR(summary["gameSeconds"].get<double>(), 2.0, 1e-6);
  fs::remove(report);
}

TEST(Executable, ShippedDataValidates) {
  const Outcome outcome = RunGame("--validate");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

TEST(Executable, ValidationRefusesATruncatedFileAndNamesIt) {
  const Outcome outcome = RunGame("--validate --assets " + testing_support::TestWorld::FixturePath("truncated"));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.output.find("shared/channels.json: malformed JSON at"), std::string::npos) << outcome.output;
}

TEST(Executable, BrokenDataStopsTheGameWithAnError) {
  const Outcome outcome = RunGame("--headless --frames 1 --assets " + testing_support::TestWorld::FixturePath("truncated"));
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.output.find("shared/channels.json"), std::string::npos) << outcome.output;
}

TEST(Executable, UnknownFlagPrintsTheUsageAndExits2) {
  const Outcome outcome = RunGame("--turbo");
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_NE(outcome.output.find("unknown flag: --turbo"), std::string::npos);
  EXPECT_NE(outcome.output.find("Usage: ironcourse"), std::string::npos);
}

}  // namespace
