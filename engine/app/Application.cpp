/*
 * Carries a run from parsed flags to exit code. Run answers --help and --schema at once, otherwise
 * opens the log and hands over to Validate or Play. Play adds the modules to a World, loads the
 * data, lets the game hook set up and starts the scene, in that order. One of two loops then calls
 * RunFrame until a limit, a quit request or the world ends it. The RunSummary filled on the way
 * goes into the report, which is written after the world has quit.
 */
#include "engine/app/Application.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <random>

#include "engine/app/EngineModules.h"
#include "engine/app/GameHook.h"
#include "engine/app/RunReport.h"
#include "engine/app/WindowControls.h"
#include "engine/app/World.h"
#include "engine/assets/Schema.h"
#include "engine/core/Json.h"
#include "engine/core/LogSink.h"
#include "engine/core/Time.h"
#include "engine/platform/AppDataDirectory.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputFeed.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderModule.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Written by the signal handler and polled by both frame loops, so a signal ends the run between
// two frames and the shutdown steps in Play still happen.
std::atomic<bool> gQuitRequested{false};

void RequestQuit(int /*signal*/) { gQuitRequested = true; }

void ReportErrors(const std::vector<DataError>& errors) {
  for (const DataError& error : errors) LogSink::Error(error.what());
}

// Follows Linux's link to the running binary. If the link cannot be read the result is empty, and
// FindAssets then looks for "assets" relative to the working directory.
fs::path ExecutableDirectory() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : executable.parent_path();
}

}  // namespace

// `seed_` reads `line_`, not the moved-from argument, which works because `line_` is declared
// first and so initialised first. The random device is created just for runs with a window.
Application::Application(CommandLine line)
    : line_(std::move(line)), seed_(line_.seed.value_or(line_.headless ? 1u : std::random_device{}())) {}

fs::path Application::FindAssets(const CommandLine& line) {
  if (line.assets) return *line.assets;
  if (const fs::path beside = ExecutableDirectory() / "assets"; fs::is_directory(beside)) return beside;
  return IRONCOURSE_SOURCE_ASSETS;
}

int Application::Run() {
  if (line_.help) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  if (line_.schema) {
    std::fputs((BuildSchema().dump(2) + "\n").c_str(), stdout);
    return 0;
  }
  // The directory has to be configured before Path() is used for the log file below.
  AppDataDirectory::Configure(line_.dataDir);
  try {
    LogSink::OpenFile(AppDataDirectory::Path() / "ironcourse.log");
  } catch (const fs::filesystem_error& error) {
    LogSink::Error(std::string("The data directory cannot be created: ") + error.what());
    return 1;
  }
  const fs::path assets = FindAssets(line_);
  const int exitCode = line_.validate ? Validate(assets) : Play(assets);
  LogSink::CloseFile();
  return exitCode;
}

int Application::Validate(const fs::path& assets) {
  World world(seed_);
  const std::vector<DataError> errors = world.Assets().Load(assets, {.collectAllErrors = true});
  ReportErrors(errors);
  if (!errors.empty()) {
    LogSink::Error(std::to_string(errors.size()) + (errors.size() == 1 ? " error" : " errors") + " in " +
                   assets.string());
    return 1;
  }
  LogSink::Info("The data in " + assets.string() + " is valid: " + std::to_string(world.Assets().Assets().size()) +
                " shared assets, " + std::to_string(world.Assets().SceneCount()) + " scenes");
  return 0;
}

int Application::Play(const fs::path& assets) {
  World world(seed_);
  try {
    // An offscreen context is requested just for a headless run with --screenshot; other headless
    // runs have neither window nor context.
    AddEngineModules(world, {.headless = line_.headless,
                             .audioOut = line_.audioOut,
                             .offscreenRendering = line_.headless && line_.screenshot.has_value()});
  } catch (const std::exception& error) {
    LogSink::Error(std::string("The game cannot show itself: ") + error.what() +
                   (line_.headless ? "" : " (--headless runs without a window)"));
    return 1;
  }
  const std::vector<DataError> errors = world.Assets().Load(assets);
  if (!errors.empty()) {
    ReportErrors(errors);
    return 1;
  }
  const int scene = line_.scene.value_or(0);
  try {
    if (GameHook* game = GameHook::Registered()) game->SetUp(world, line_);
    world.Start(scene);
  } catch (const std::exception& error) {
    LogSink::Error(std::string("The game cannot start: ") + error.what());
    return 1;
  }
  gQuitRequested = false;
  std::signal(SIGINT, RequestQuit);
  std::signal(SIGTERM, RequestQuit);
  RunSummary summary = line_.headless ? RunHeadless(world) : RunRealTime(world);
  // The picture may need one more frame, so it is taken before the world quits.
  const bool pictureTaken = TakeFinalScreenshot(world, summary);
  world.Quit();
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  // WriteReport stands first in the `&&`, so the report is still written when the picture failed.
  return WriteReport(world, summary, scene) && pictureTaken ? 0 : 1;
}

Application::RunSummary Application::RunHeadless(World& world) {
  std::optional<std::int64_t> limit = line_.frames;
  if (line_.seconds) {
    // Rounds up to whole frames: 0.51 s is 30.6 frames and becomes 31. The small subtraction keeps
    // a quotient a hair above a whole number from costing an extra frame.
    const auto fromSeconds = static_cast<std::int64_t>(std::ceil(*line_.seconds / kHeadlessFrameTime - 1e-6));
    limit = limit ? std::min(*limit, fromSeconds) : fromSeconds;
  }
  // A replayed run lasts as long as the recorded one and gives each frame its recorded length, so
  // a run recorded in a window plays out the same here.
  const InputFeed* replay = Input::Feed();
  // Explicit limits win over the length of the recording. With neither, the loop runs until a
  // signal or the world ends it.
  if (!limit && replay != nullptr) limit = replay->FrameCount();
  RunSummary summary;
  double realTime = 0.0;
  while ((!limit || summary.frames < *limit) && !gQuitRequested && !world.EndRequested()) {
    // The request must precede the frame it captures: with a limit of 10 it is made when 9 frames
    // are done. A limit of 0 never gets here and leaves the picture to TakeFinalScreenshot.
    if (limit && summary.frames + 1 == *limit) RequestFinalScreenshot(world);
    // Recorded frames are numbered from 1, while `summary.frames` counts the finished ones, hence
    // the + 1.
    const float frameTime = replay != nullptr ? replay->FrameTime(summary.frames + 1) : kHeadlessFrameTime;
    realTime += frameTime;
    RunFrame(world, summary, frameTime, realTime);
  }
  summary.interrupted = gQuitRequested;
  return summary;
}

Application::RunSummary Application::RunRealTime(World& world) {
  using Clock = std::chrono::steady_clock;
  RenderModule& render = *world.Module<RenderModule>();
  Window& window = *render.GetWindow();
  EventPump events(window);
  FramePacer pacer(window);
  WindowControls controls(world, render, window);
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  RunSummary summary;
  while (!gQuitRequested && !controls.QuitRequested() && !world.EndRequested()) {
    if (controls.Paused()) {
      events.WaitAndPoll(controls, 100);
      // Time in the background is not game time: the next frame is a normal one.
      last = Clock::now();
      pacer.Restart();
      continue;
    }
    events.Poll(controls);
    // Polling may just have paused or ended the run, so the loop conditions are looked at again
    // before a frame is spent.
    if (controls.Paused() || controls.QuitRequested()) continue;
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - start).count();
    // `elapsed` is measured from the loop's start and includes time spent paused. A run ended by
    // --seconds has not requested its picture yet, so TakeFinalScreenshot adds a frame.
    if ((line_.frames && summary.frames >= *line_.frames) || (line_.seconds && elapsed >= *line_.seconds)) break;
    if (line_.frames && summary.frames + 1 == *line_.frames) RequestFinalScreenshot(world);
    RunFrame(world, summary, std::chrono::duration<float>(now - last).count(), elapsed);
    last = now;
    pacer.EndFrame(Time::TargetFrameRate());
  }
  summary.interrupted = gQuitRequested;
  return summary;
}

void Application::RunFrame(World& world, RunSummary& summary, float deltaTime, double realTime) {
  const auto begin = std::chrono::steady_clock::now();
  world.RunFrame(deltaTime, realTime);
  // Just the world's work is timed; the pacer's wait in RunRealTime comes after this and does not
  // count.
  summary.frameTimes.Add(std::chrono::steady_clock::now() - begin);
  ++summary.frames;
}

void Application::RequestFinalScreenshot(World& world) {
  if (!line_.screenshot) return;
  world.Module<RenderModule>()->RequestScreenshot(*line_.screenshot);
  finalScreenshotRequested_ = true;
}

bool Application::TakeFinalScreenshot(World& world, RunSummary& summary) {
  if (!line_.screenshot) return true;
  // A run without a frame limit, or cut short, gets one more frame for its picture.
  if (!finalScreenshotRequested_) {
    RequestFinalScreenshot(world);
    // The extra frame goes through RunFrame too, so it appears in the report's frame count and
    // times.
    RunFrame(world, summary, kHeadlessFrameTime, Time::RealTime() + kHeadlessFrameTime);
  }
  return !world.Module<RenderModule>()->LastScreenshotFailed();
}

RunReport Application::EngineReport(World& world, const RunSummary& summary, int scene) const {
  RunReport report;
  report.Set("seed", seed_);
  report.Set("scene", scene);
  report.Set("headless", line_.headless);
  report.Set("frames", summary.frames);
  report.Set("gameSeconds", Time::GameTime());
  report.Set("realSeconds", Time::RealTime());
  report.Set("interrupted", summary.interrupted);
  report.Set("frameMs", summary.frameTimes.Summary());
  report.Set("peakRssMb", PeakResidentMegabytes());
  // The hash takes the frame count, then the scene objects, and WriteReport lets the game add its
  // part last. Changing this order can change the hash of an identical run.
  report.Hash().AddInteger(summary.frames);
  HashSceneObjects(world.Scenes(), report.Hash());
  return report;
}

bool Application::WriteReport(World& world, const RunSummary& summary, int scene) const {
  if (!line_.report) return true;
  RunReport report = EngineReport(world, summary, scene);
  try {
    if (GameHook* game = GameHook::Registered()) game->AddToReport(world, report);
  } catch (const std::exception& error) {
    LogSink::Error(std::string("The game's part of the report failed: ") + error.what());
    return false;
  }
  // Opened after the game's part has succeeded, so an exception there leaves an existing report
  // file untouched.
  std::ofstream out(*line_.report, std::ios::trunc);
  out << report.ToJson().dump(2) << '\n';
  // This also catches a failed open, because writing to an unopened stream leaves it in a failed
  // state.
  if (!out) {
    LogSink::Error("The report cannot be written to " + line_.report->string());
    return false;
  }
  return true;
}

}  // namespace engine
