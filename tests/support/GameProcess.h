#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Json.h"

namespace testing_support {

// Runs of the game's own executable (IRONCOURSE_EXECUTABLE), as a person or a tool starts it.

struct GameOutcome {
  int exitCode = -1;
  std::string output;
};

// A folder of this test process under the temporary directory, removed with the object.
struct ScratchFolder {
  explicit ScratchFolder(const std::string& name)
      : path(std::filesystem::temp_directory_path() / ("ironcourse-test-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::filesystem::path path;
};

// Runs the game's executable with `flags` and its data directory in `dataDir`.
inline GameOutcome RunGameIn(const std::filesystem::path& dataDir, const std::string& flags) {
  const std::string command =
      std::string(IRONCOURSE_EXECUTABLE) + " --data-dir " + dataDir.string() + " " + flags + " 2>&1";
  GameOutcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) outcome.output += buffer;
  const int status = ::pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// The same, with its data directory in a fresh temporary folder.
inline GameOutcome RunGame(const std::string& flags) { return RunGameIn(ScratchFolder("data").path, flags); }

// Runs the game headless with `flags` and returns its report (empty, and a failed expectation,
// when the run failed).
inline engine::Json HeadlessReport(const std::filesystem::path& dataDir, const std::string& flags) {
  const ScratchFolder reports("reports");
  std::filesystem::create_directories(reports.path);
  const std::filesystem::path report = reports.path / "report.json";
  const GameOutcome outcome = RunGameIn(dataDir, "--headless " + flags + " --report " + report.string());
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  return outcome.exitCode == 0 ? engine::ReadJsonFile(report, "report") : engine::Json();
}

}  // namespace testing_support
