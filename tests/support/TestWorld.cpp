#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/app/EngineModules.h"

namespace testing_support {
namespace {

// Tests never touch the player's data directory: a test that names no folder of its own
// (AppDataDirectory::Configure) gets one below the build tree. The return notifications, for one,
// are rewritten whenever the shipped data is enabled. Each test process has its own, empty at its
// start and removed at its end: tests run side by side, and one that wins a level or is paid must
// not hand its save to the next.
class DataHomeOfTheTests {
 public:
  DataHomeOfTheTests() : path_(std::filesystem::path(IRONCOURSE_TEST_DATA_HOME) / std::to_string(::getpid())) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    ::setenv("XDG_DATA_HOME", path_.c_str(), 1);
  }
  ~DataHomeOfTheTests() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  DataHomeOfTheTests(const DataHomeOfTheTests&) = delete;
  DataHomeOfTheTests& operator=(const DataHomeOfTheTests&) = delete;

 private:
  std::filesystem::path path_;
};

const DataHomeOfTheTests kDataHomeOfTheTests;

}  // namespace

engine::SceneObject* TestWorld::FindInScene(const std::string& path) {
  engine::Scene& scene = world_.Scenes().ActiveScene();
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    const std::string root = scene.Root(i).Name();
    if (path == root) return &scene.Root(i);
    if (path.rfind(root + "/", 0) != 0) continue;
    if (engine::Transform* found = scene.Root(i).GetTransform().Find(path.substr(root.size() + 1))) {
      return &found->Owner();
    }
  }
  return nullptr;
}

TestData& TestData::Project(std::string_view json) {
  sources_.project = engine::ParseJson(json, "project.json");
  return *this;
}

TestData& TestData::Shared(std::string label, std::string_view json) {
  sources_.sharedFiles.emplace_back(label, engine::ParseJson(json, label));
  return *this;
}

TestData& TestData::Template(std::string name, std::string_view json) {
  const std::string label = "templates/" + name + ".json";
  sources_.templates.emplace(std::move(name), std::make_pair(label, engine::ParseJson(json, label)));
  return *this;
}

TestData& TestData::Scene(std::string name, std::string_view json) {
  const std::string label = "scenes/" + name + ".json";
  sources_.sceneList.push_back(name);
  sources_.scenes.emplace(std::move(name), std::make_pair(label, engine::ParseJson(json, label)));
  return *this;
}

TestWorld::TestWorld(std::uint32_t seed) : TestWorld(seed, {.headless = true}) {}

TestWorld::TestWorld(std::uint32_t seed, const engine::EngineOptions& options) : world_(seed) {
  engine::LogSink::SetConsoleEnabled(false);
  engine::AddEngineModules(world_, options);
}

TestWorld::~TestWorld() { engine::LogSink::SetConsoleEnabled(true); }

TestWorld& TestWorld::Load(const TestData& data) {
  for (const engine::DataError& error : TryLoad(data, true)) ADD_FAILURE() << error.what();
  return *this;
}

TestWorld& TestWorld::LoadFixture(std::string_view folder) {
  for (const engine::DataError& error : world_.Assets().Load(FixturePath(folder), {.collectAllErrors = true})) {
    ADD_FAILURE() << error.what();
  }
  return *this;
}

std::vector<engine::DataError> TestWorld::TryLoad(const TestData& data, bool collectAll) {
  return world_.Assets().Load(data.Sources(), {.collectAllErrors = collectAll});
}

TestWorld& TestWorld::Start(int buildIndex) {
  if (world_.Assets().SceneCount() > buildIndex) {
    world_.Start(buildIndex);
  } else {
    world_.Assets().EnableAssets();
  }
  return *this;
}

void TestWorld::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    realTime_ += kFrameTime;
    world_.RunFrame(kFrameTime, realTime_);
  }
}

void TestWorld::StepSeconds(double seconds) { StepFrames(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-6))); }

std::string TestWorld::FixturePath(std::string_view relative) {
  return std::string(IRONCOURSE_TEST_FIXTURES) + "/" + std::string(relative);
}

}  // namespace testing_support
