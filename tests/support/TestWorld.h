#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/EngineModules.h"
#include "engine/app/World.h"
#include "engine/core/LogSink.h"
#include "engine/scene/SceneObject.h"

namespace testing_support {

// Game data written inline in a test: shared asset files, templates and scenes as JSON text.
class TestData {
 public:
  TestData& Project(std::string_view json);
  TestData& Shared(std::string label, std::string_view json);
  TestData& Template(std::string name, std::string_view json);
  // Scenes get build indices in the order they are added.
  TestData& Scene(std::string name, std::string_view json);

  engine::AssetDatabase::Sources Sources() const { return sources_; }

 private:
  engine::AssetDatabase::Sources sources_;
};

// A headless world for tests: loads data (inline or from tests/fixtures), steps fixed 1/60 s
// frames and captures the log.
class TestWorld {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit TestWorld(std::uint32_t seed = 1);
  // With other engine options, such as an offscreen GL context for tests that look at pictures.
  TestWorld(std::uint32_t seed, const engine::EngineOptions& options);
  ~TestWorld();

  // Loads the data and fails the test on any data error.
  TestWorld& Load(const TestData& data);
  // Loads tests/fixtures/<folder> and fails the test on any data error.
  TestWorld& LoadFixture(std::string_view folder);
  // Loads and returns the errors instead.
  std::vector<engine::DataError> TryLoad(const TestData& data, bool collectAll = false);

  // Enables the shared assets and loads a scene (if the data has one).
  TestWorld& Start(int buildIndex = 0);
  void StepFrames(int frames = 1);
  // Steps whole frames until at least `seconds` of unscaled time have passed.
  void StepSeconds(double seconds);

  engine::World& World() { return world_; }
  engine::AssetDatabase& Assets() { return world_.Assets(); }
  engine::SceneRuntime& Scenes() { return world_.Scenes(); }
  engine::LogCapture& Log() { return log_; }
  // The object at `path` in the active scene ("Root/Child/Grandchild"), or null.
  engine::SceneObject* FindInScene(const std::string& path);

  static std::string FixturePath(std::string_view relative);

 private:
  engine::LogCapture log_;
  engine::World world_;
  double realTime_ = 0.0;
};

}  // namespace testing_support
