#include "engine/app/Application.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <random>
#include <thread>

#include "engine/app/EngineModules.h"
#include "engine/app/Time.h"
#include "engine/app/World.h"
#include "engine/core/Json.h"
#include "engine/core/LogSink.h"
#include "engine/platform/AppDataDirectory.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::atomic<bool> gQuitRequested{false};

void RequestQuit(int /*signal*/) { gQuitRequested = true; }

void ReportErrors(const std::vector<DataError>& errors) {
  for (const DataError& error : errors) LogSink::Error(error.what());
}

fs::path ExecutableDirectory() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : executable.parent_path();
}

}  // namespace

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
  WarnAboutPendingFlags();
  World world(seed_);
  AddEngineModules(world, {.headless = line_.headless, .audioOut = line_.audioOut});
  const std::vector<DataError> errors = world.Assets().Load(assets);
  if (!errors.empty()) {
    ReportErrors(errors);
    return 1;
  }
  const int scene = line_.scene.value_or(0);
  try {
    world.Start(scene);
  } catch (const std::exception& error) {
    LogSink::Error(std::string("The game cannot start: ") + error.what());
    return 1;
  }
  gQuitRequested = false;
  std::signal(SIGINT, RequestQuit);
  std::signal(SIGTERM, RequestQuit);
  const RunSummary summary = line_.headless ? RunHeadless(world) : RunRealTime(world);
  world.Quit();
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  return WriteReport(summary, scene) ? 0 : 1;
}

Application::RunSummary Application::RunHeadless(World& world) {
  std::optional<std::int64_t> limit = line_.frames;
  if (line_.seconds) {
    const auto fromSeconds = static_cast<std::int64_t>(std::ceil(*line_.seconds / kHeadlessFrameTime - 1e-6));
    limit = limit ? std::min(*limit, fromSeconds) : fromSeconds;
  }
  RunSummary summary;
  double realTime = 0.0;
  while ((!limit || summary.frames < *limit) && !gQuitRequested) {
    realTime += kHeadlessFrameTime;
    world.RunFrame(kHeadlessFrameTime, realTime);
    ++summary.frames;
  }
  summary.interrupted = gQuitRequested;
  return summary;
}

Application::RunSummary Application::RunRealTime(World& world) {
  using Clock = std::chrono::steady_clock;
  LogSink::Warning("This build has no window yet: the game runs without one until interrupted (Ctrl+C)");
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  RunSummary summary;
  while (!gQuitRequested) {
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - start).count();
    if ((line_.frames && summary.frames >= *line_.frames) || (line_.seconds && elapsed >= *line_.seconds)) break;
    world.RunFrame(std::chrono::duration<float>(now - last).count(), elapsed);
    last = now;
    ++summary.frames;
    const int rate = std::max(Time::TargetFrameRate(), 1);
    std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate)));
  }
  summary.interrupted = gQuitRequested;
  return summary;
}

bool Application::WriteReport(const RunSummary& summary, int scene) const {
  if (!line_.report) return true;
  const Json report{{"seed", seed_},
                    {"scene", scene},
                    {"headless", line_.headless},
                    {"frames", summary.frames},
                    {"gameSeconds", Time::GameTime()},
                    {"realSeconds", Time::RealTime()},
                    {"interrupted", summary.interrupted}};
  std::ofstream out(*line_.report, std::ios::trunc);
  out << report.dump(2) << '\n';
  if (!out) {
    LogSink::Error("The report cannot be written to " + line_.report->string());
    return false;
  }
  return true;
}

void Application::WarnAboutPendingFlags() const {
  const auto warn = [](bool given, const char* flag) {
    if (given) LogSink::Warning(std::string(flag) + " has no effect in this build yet");
  };
  warn(line_.level.has_value(), "--level");
  warn(line_.autoplay, "--autoplay");
  warn(line_.screenshot.has_value(), "--screenshot");
}

}  // namespace engine
