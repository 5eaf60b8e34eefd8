#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/app/CommandLine.h"
#include "engine/app/FrameTimes.h"
#include "engine/app/RunReport.h"

namespace engine {

class World;

// The ironcourse executable: reads the data, lets the game hook set up, runs the first scene frame
// by frame (on the wall clock, or headless on a fixed 1/60 s clock), shuts down on request or after
// the frames asked for, and writes the run report.
class Application {
 public:
  static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

  explicit Application(CommandLine line);
  // The process exit code: 0, 1 for broken data or a failed run.
  int Run();

  // Where the data is: --assets, an assets/ folder beside the executable, or the source tree's.
  static std::filesystem::path FindAssets(const CommandLine& line);

 private:
  struct RunSummary {
    std::int64_t frames = 0;
    bool interrupted = false;
    FrameTimes frameTimes;
  };

  int Validate(const std::filesystem::path& assets);
  int Play(const std::filesystem::path& assets);
  RunSummary RunHeadless(World& world);
  RunSummary RunRealTime(World& world);
  // One frame, counted and timed.
  static void RunFrame(World& world, RunSummary& summary, float deltaTime, double realTime);
  // --screenshot: the run's last frame is written as PNG.
  void RequestFinalScreenshot(World& world);
  // False when the picture could not be written.
  bool TakeFinalScreenshot(World& world, RunSummary& summary);
  // The report's members from the engine, and its part of the state hash.
  RunReport EngineReport(World& world, const RunSummary& summary, int scene) const;
  bool WriteReport(World& world, const RunSummary& summary, int scene) const;

  CommandLine line_;
  std::uint32_t seed_;
  bool finalScreenshotRequested_ = false;
};

}  // namespace engine
