#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetCodecs.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/AppDataDirectory.h"
#include "game/core/BrenvikSystem.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/level/ISpawnable.h"
#include "game/progress/DataFiles.h"
#include "game/services/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using testing_support::TestData;
using testing_support::TestWorld;

// A level system that spawns content: counts its runs and its clears.
class SpawnerProbe : public Brenvik::Systems::Core::BrenvikSystem, public Brenvik::ISpawnable {
 public:
  void Initialize() override {
    BrenvikSystem::Initialize();
    ++runs;
    levelAtRun = level != nullptr ? level->Value() : -1;
    ReportInitialized();
  }
  void Clear() override { ++clears; }
  static void Describe(engine::TypeBuilder<SpawnerProbe>& type) { type.Field("level", &SpawnerProbe::level); }

  IntVariable* level = nullptr;
  int runs = 0;
  int clears = 0;
  int levelAtRun = -1;
};
IRONCOURSE_TYPE(SpawnerProbe, Brenvik::Systems::Core::BrenvikSystem);

// A sequence of one service that counts how often it starts.
class ServiceProbe : public Brenvik::Systems::Core::BrenvikSystem {
 public:
  void Initialize() override {
    BrenvikSystem::Initialize();
    ++runs;
    ReportInitialized();
  }
  int runs = 0;
};
IRONCOURSE_TYPE(ServiceProbe, Brenvik::Systems::Core::BrenvikSystem);

TestData StartUpData() {
  TestData data;
  data.Shared("shared/a.json", R"([
      {"name": "AppAwake", "type": "SimpleEvent"}, {"name": "WhenToHandle", "type": "SimpleEvent"},
      {"name": "Restart", "type": "SimpleEvent"}, {"name": "Continue", "type": "SimpleEvent"},
      {"name": "CurrentLevel", "type": "IntVariable", "val": 2},
      {"name": "Muted", "type": "BoolVariable", "val": true},
      {"name": "Tune", "type": "AudioClip", "recipe": {"layers": [{"wave": "Sine", "frequency": 330, "volume": 0.4, "duration": 4}]}},
      {"name": "Sound", "type": "AudioSystem", "audioSourceTemplate": "Source"},
      {"name": "Music", "type": "AudioData", "audioSystem": "Sound", "useDifferentAudioSource": true, "isLoop": true,
       "sounds": [{"clips": [{"clip": "Tune", "volumeRange": [1, 1], "pitchRange": [1, 1]}]}]},
      {"name": "Time", "type": "TimeScalingSystem", "_onRestart": "Restart", "_transitionTime": 0.5},
      {"name": "Spawner", "type": "SpawnerProbe", "level": "CurrentLevel"},
      {"name": "Services", "type": "ServiceProbe"},
      {"name": "LevelSequence", "type": "SystemsHandlingSequence", "systemsToHandle": [{"system": "Sound"}, {"system": "Spawner"}]},
      {"name": "LevelRunner", "type": "SystemsHandler", "_sequence": "LevelSequence"},
      {"name": "ServiceSequence", "type": "SystemsHandlingSequence", "systemsToHandle": [{"system": "Services"}]},
      {"name": "ServiceRunner", "type": "SystemsHandler", "_sequence": "ServiceSequence"},
      {"name": "Level", "type": "LevelHandler", "_whenToHandle": "WhenToHandle", "_onContinue": "Continue",
       "_onRestart": "Restart", "_backgroundMusic": "Music", "_audioSystem": "Sound", "_systems": "LevelRunner",
       "_systems_cloud": "ServiceRunner", "_currentLevel": "CurrentLevel", "_sequence": "LevelSequence",
       "_timeScalingSystem": "Time"}
    ])")
      .Template("Source", R"({"name": "Source", "components": [{"type": "AudioSource", "playOnAwake": false}]})")
      .Scene("Game", R"({"objects": []})");
  return data;
}

class LevelHandlerTest : public testing::Test {
 protected:
  LevelHandlerTest() {
    world.Load(StartUpData()).Start(0);
    Channel("WhenToHandle").Invoke();
  }
  SimpleEvent& Channel(const char* name) { return *world.Assets().Find<SimpleEvent>(name); }
  SpawnerProbe& Spawner() { return *world.Assets().Find<SpawnerProbe>("Spawner"); }
  ServiceProbe& Services() { return *world.Assets().Find<ServiceProbe>("Services"); }
  engine::AudioSource* MusicSource() {
    auto* system = world.Assets().Find<Tumbix3D::Systems::Audio::AudioSystem>("Sound");
    engine::SceneObject* parent = system->AudioSourcesParent();
    return parent != nullptr && parent->ChildCount() > 0 ? parent->Child(0).GetComponent<engine::AudioSource>() : nullptr;
  }

  TestWorld world;
};

TEST_F(LevelHandlerTest, ARunBuildsTheLevelPlaysTheMusicAndStartsTheServicesLater) {
  EXPECT_EQ(Spawner().runs, 1);
  ASSERT_NE(MusicSource(), nullptr);
  EXPECT_TRUE(MusicSource()->IsPlaying());
  EXPECT_EQ(Services().runs, 0);
  world.StepSeconds(0.05);
  EXPECT_EQ(Services().runs, 0);
  world.StepSeconds(0.1);
  EXPECT_EQ(Services().runs, 1) << "0.1 s after the level sequence";
}

TEST_F(LevelHandlerTest, RestartClearsAndRebuildsTheSameLevelWithTheMusicFromItsStart) {
  world.StepSeconds(1.0);
  EXPECT_GT(MusicSource()->Time(), 0.9f);
  Channel("Restart").Invoke();
  EXPECT_EQ(Spawner().clears, 1);
  EXPECT_EQ(Spawner().runs, 2);
  EXPECT_EQ(Spawner().levelAtRun, 2);
  world.StepFrames(1);
  ASSERT_NE(MusicSource(), nullptr);
  EXPECT_LT(MusicSource()->Time(), 0.1f) << "the music starts again";
  world.StepSeconds(0.2);
  EXPECT_EQ(Services().runs, 2);
}

TEST_F(LevelHandlerTest, ContinueAdvancesTheLevelBeforeTheRun) {
  int notices = 0;
  world.Assets().Find<IntVariable>("CurrentLevel")->onValueChanged.Add(engine::Callback<>::Function([&] { ++notices; }));
  Channel("Continue").Invoke();
  EXPECT_EQ(Spawner().clears, 1);
  EXPECT_EQ(Spawner().levelAtRun, 3);
  EXPECT_EQ(notices, 1);
}

class SavedProgress : public testing::Test {
 protected:
  SavedProgress() {
    dataDir = fs::temp_directory_path() / ("ironcourse-progress-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    engine::AppDataDirectory::Configure(dataDir);
  }
  ~SavedProgress() override {
    engine::AppDataDirectory::Configure(std::nullopt);
    fs::remove_all(dataDir);
  }
  static void StartShippedGame(TestWorld& world) {
    for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
    world.Start(0);
    world.StepFrames(2);
  }

  fs::path dataDir;
};

TEST_F(SavedProgress, TheNextStartOfTheGameBeginsWithTheSavedValues) {
  {
    TestWorld first;
    StartShippedGame(first);
    EXPECT_TRUE(first.Log().Contains(": File does not exist"));
    first.Assets().Find<IntVariable>("CurrentLevel")->SetValue(4);
    first.Assets().Find<IntVariable>("Currency")->SetValue(250);
    first.Assets().Find<SimpleEvent>("AppQuit")->Invoke();
  }
  TestWorld second;
  StartShippedGame(second);
  EXPECT_EQ(second.Assets().Find<IntVariable>("CurrentLevel")->Value(), 4);
  EXPECT_EQ(second.Assets().Find<IntVariable>("Currency")->Value(), 250);
}

TEST_F(SavedProgress, AnUnreadableSaveFileIsKeptAsideAndTheGameStartsAnyway) {
  Brenvik::DataFiles::Write("data.pv", "{\"CurrentLevel\":\"{\\\"val\\\":4}\"");
  TestWorld world;
  StartShippedGame(world);
  EXPECT_EQ(world.Assets().Find<IntVariable>("CurrentLevel")->Value(), 0) << "the authored value";
  EXPECT_TRUE(world.Log().Contains("No data found. Data system continues"));
  EXPECT_TRUE(world.Log().Contains("ALL systems handled!"));
  EXPECT_EQ(Brenvik::DataFiles::Read("data.pv.unreadable"), "{\"CurrentLevel\":\"{\\\"val\\\":4}\"");
  world.Assets().Find<SimpleEvent>("AppQuit")->Invoke();
  EXPECT_EQ(Brenvik::DataFiles::Read("data.pv.unreadable"), "{\"CurrentLevel\":\"{\\\"val\\\":4}\"")
      << "the next save leaves the kept copy alone";
}

}  // namespace
