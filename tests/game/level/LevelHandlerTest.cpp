/*
 * Checks how a level run, a restart and a continue drive the systems around them, and how saved
 * progress survives from one start of the game to the next. The first half uses a small set of
 * inline assets in which probe systems count and order their calls. The second half points the
 * application data directory at a temporary folder, starts the shipped assets or just their
 * storage part, and raises `AppQuit` to make the game save. Its tests share state through the
 * files in that folder, which is emptied before and after each of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/AssetCodecs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/AppDataDirectory.h"
#include "game/core/BrenvikSystem.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/feedback/TimeScalingSystem.h"
#include "game/level/ISpawnable.h"
#include "game/progress/DataFiles.h"
#include "game/services/audio/AudioSystem.h"
#include "support/FileFaults.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using testing_support::TestData;
using testing_support::TestWorld;
using testing_support::WithoutFileAccessOverride;

// A level system that spawns content: counts its runs and its clears.
class SpawnerProbe : public Brenvik::Systems::Core::BrenvikSystem, public Brenvik::ISpawnable {
 public:
  // Notes the level's value at the moment of the run, which shows whether the handler changed it
  // before or after starting the systems. -1 stands for a probe with no variable bound.
  void Initialize() override {
    BrenvikSystem::Initialize();
    ++runs;
    levelAtRun = level != nullptr ? level->Value() : -1;
    steps.emplace_back("run");
    // Reported last, so that whatever reacts to the report finds the run already counted.
    ReportInitialized();
  }
  void Clear() override {
    ++clears;
    steps.emplace_back("clear");
  }
  static void Describe(engine::TypeBuilder<SpawnerProbe>& type) { type.Field("level", &SpawnerProbe::level); }

  IntVariable* level = nullptr;
  int runs = 0;
  int clears = 0;
  int levelAtRun = -1;
  // Keeps the order of runs and clears, which the two counters cannot show.
  std::vector<std::string> steps;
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

// Two separate sequences hang on one handler: `LevelSequence` with the sound and the spawner
// probe, and `ServiceSequence` with the service probe. `CurrentLevel` is authored as 2, so a
// restart (2) and a continue (3) can be told apart from a variable that fell back to 0.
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
  // Raises the first run, so every test of this fixture starts with one run and no clear on the
  // spawner probe.
  LevelHandlerTest() {
    world.Load(StartUpData()).Start(0);
    Channel("WhenToHandle").Invoke();
  }
  SimpleEvent& Channel(const char* name) { return *world.Assets().Find<SimpleEvent>(name); }
  SpawnerProbe& Spawner() { return *world.Assets().Find<SpawnerProbe>("Spawner"); }
  ServiceProbe& Services() { return *world.Assets().Find<ServiceProbe>("Services"); }
  // Looks the source up anew on each call, so no test holds on to one across a restart. Gives null
  // while there is no parent or it has no child.
  engine::AudioSource* MusicSource() {
    auto* system = world.Assets().Find<Tumbix3D::Systems::Audio::AudioSystem>("Sound");
    engine::SceneObject* parent = system->AudioSourcesParent();
    return parent != nullptr && parent->ChildCount() > 0 ? parent->Child(0).GetComponent<engine::AudioSource>()
                                                         : nullptr;
  }

  TestWorld world;
};

TEST_F(LevelHandlerTest, ARunBuildsTheLevelPlaysTheMusicAndStartsTheServicesLater) {
  EXPECT_EQ(Spawner().runs, 1);
  ASSERT_NE(MusicSource(), nullptr);
  EXPECT_TRUE(MusicSource()->IsPlaying());
  EXPECT_EQ(Services().runs, 0);
  // 0.05 s is short of the 0.1 s wait; the next step brings the total to 0.15 s, past it.
  world.StepSeconds(0.05);
  EXPECT_EQ(Services().runs, 0);
  world.StepSeconds(0.1);
  EXPECT_EQ(Services().runs, 1) << "0.1 s after the level sequence";
}

TEST_F(LevelHandlerTest, RestartClearsAndRebuildsTheSameLevelWithTheMusicFromItsStart) {
  // Lets the music play far enough for a return to its start to be visible, and lets the services
  // of the first run start, so that the restart's are the second.
  world.StepSeconds(1.0);
  EXPECT_GT(MusicSource()->Time(), 0.9f);
  Channel("Restart").Invoke();
  EXPECT_EQ(Spawner().clears, 1);
  EXPECT_EQ(Spawner().runs, 2);
  EXPECT_EQ(Spawner().levelAtRun, 2);
  world.StepFrames(1);
  ASSERT_NE(MusicSource(), nullptr);
  EXPECT_LT(MusicSource()->Time(), 0.1f) << "the music starts again";
  // The restart begins a new wait of 0.1 s, which 0.2 s covers.
  world.StepSeconds(0.2);
  EXPECT_EQ(Services().runs, 2);
}

TEST_F(LevelHandlerTest, RestartAndContinueClearBeforeTheyRebuild) {
  // Both channels are raised with no frame between them, so the order has to hold within the calls
  // themselves. The first "run" in the list comes from the fixture.
  Channel("Restart").Invoke();
  Channel("Continue").Invoke();
  EXPECT_EQ(Spawner().steps, (std::vector<std::string>{"run", "clear", "run", "clear", "run"}));
}

TEST_F(LevelHandlerTest, EveryRunPutsTheTimeScaleBack) {
  auto& time = *world.Assets().Find<TimeScalingSystem>("Time");
  // Read before the slow motion, as the normal value that each run has to bring back along with
  // the scale.
  const float normalStep = engine::Time::FixedDeltaTime();
  // "Restart" is left out because the time system is bound to that channel in its own data; these
  // two channels are not, so here the reset has to come from the run.
  for (const char* channel : {"WhenToHandle", "Continue"}) {
    time.SlowMotion(0.2f, 0.0f);
    world.StepFrames(1);
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
    Channel(channel).Invoke();
    world.StepFrames(1);
    // One frame is far shorter than the authored transition of 0.5 s, so a gradual return would
    // still be below 1 here.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << channel << ": at once, not over the transition time";
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), normalStep) << channel;
  }
}

TEST_F(LevelHandlerTest, ContinueAdvancesTheLevelBeforeTheRun) {
  int notices = 0;
  world.Assets().Find<IntVariable>("CurrentLevel")->onValueChanged.Add(engine::Callback<>::Function([&] {
    ++notices;
  }));
  Channel("Continue").Invoke();
  EXPECT_EQ(Spawner().clears, 1);
  EXPECT_EQ(Spawner().levelAtRun, 3);
  // A single notice means that the level went from 2 to 3 in one step, without a value in between.
  EXPECT_EQ(notices, 1);
}

class SavedProgress : public testing::Test {
 protected:
  SavedProgress() {
    // The process id keeps test processes that run side by side out of each other's folders.
    dataDir = fs::temp_directory_path() / ("ironcourse-progress-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would otherwise count as saved
    // progress.
    fs::remove_all(dataDir);
    engine::AppDataDirectory::Configure(dataDir);
  }
  ~SavedProgress() override {
    // The directory setting is global, so it is taken back before the folder goes and later tests
    // do not write there.
    engine::AppDataDirectory::Configure(std::nullopt);
    fs::remove_all(dataDir);
  }
  static void StartShippedGame(TestWorld& world) {
    // Every load error is reported as a failure of its own, and the start goes on, so one run
    // shows them all.
    for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
    world.Start(0);
    world.StepFrames(2);
  }

  fs::path dataDir;
};

TEST_F(SavedProgress, TheNextStartOfTheGameBeginsWithTheSavedValues) {
  {
    // The inner scope destroys the first world before the second is made, so the values can only
    // travel through the file.
    TestWorld first;
    StartShippedGame(first);
    EXPECT_TRUE(first.Log().Contains(": File does not exist"));
    first.Assets().Find<IntVariable>("CurrentLevel")->SetValue(4);
    first.Assets().Find<IntVariable>("Currency")->SetValue(250);
    // Quitting is what writes the save; without it the second start would find no file.
    first.Assets().Find<SimpleEvent>("AppQuit")->Invoke();
  }
  TestWorld second;
  StartShippedGame(second);
  EXPECT_EQ(second.Assets().Find<IntVariable>("CurrentLevel")->Value(), 4);
  EXPECT_EQ(second.Assets().Find<IntVariable>("Currency")->Value(), 250);
}

// Reads in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string rather than an error.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped storage wiring (its channels, variables, stored gifts, sequence and handler) under the lifecycle
// relay, without the rest of the game: the real storage path at a fraction of the start-up.
void StartShippedStorage(TestWorld& world) {
  const fs::path shipped = IRONCOURSE_SHIPPED_ASSETS;
  TestData data;
  for (const char* file : {"shared/core/channels.json", "shared/core/variables.json", "shared/progress/Gifts.json",
                           "shared/systems/Encryption.json", "shared/systems/Storage.json"}) {
    data.Shared(file, Slurp(shipped / file));
  }
  // The relay turns the application's start and quit into the `AppAwake` and `AppQuit` channels
  // named in its data.
  data.Scene("Game", R"({"objects": [{"name": "App", "components": [{"type": "Dispatcher"},
      {"type": "LifecycleRelay", "_awakeEvent": "AppAwake", "_quitEvent": "AppQuit"}]}]})");
  world.Load(data).Start(0);
  world.StepFrames(1);
}

TEST_F(SavedProgress, ASaveTheGameCannotLoadIsKeptAsideAndTheGameStartsAnyway) {
  // Nesting this deep can exhaust the stack of a parser that recurses once per level, so it must
  // be refused, not followed.
  const std::string deep = std::string(120000, '[') + std::string(120000, ']');
  // The same depth for objects: 120,000 times `{"a":`, then a 1, then as many closing braces.
  const std::string deepObject = [] {
    std::string text;
    for (int i = 0; i < 120000; ++i) text += "{\"a\":";
    return text + "1" + std::string(120000, '}');
  }();
  struct Case {
    const char* what;
    std::string bytes;
    bool locked;  // the file's mode lets nobody open it
    int level;    // CurrentLevel after the start (authored: 0)
  };
  // Each variable is stored as a string that itself holds JSON, hence the escaped quotes inside
  // the value.
  const std::string level4 = R"("CurrentLevel":"{\"val\":4}")";
  const std::string cash = R"("Currency":"{\"val\":250}")";
  // In the oversized case valid JSON is followed by 1,048,576 spaces, so its size is the only
  // thing wrong with it. 1e999 lies beyond the largest double, about 1.8e308, yet the members
  // beside it must still load, which is why that row alone expects level 4.
  const Case cases[] = {
      {"a JSON array", "[{" + level4 + "}]", false, 0},
      {"a file that cannot be opened", "{" + level4 + "}", true, 0},
      {"an array nested 120,000 deep", deep, false, 0},
      {"an object nested 120,000 deep", deepObject, false, 0},
      {"more than a megabyte", "{" + level4 + "}" + std::string(1 << 20, ' '), false, 0},
      {"cut short", "{" + level4, false, 0},
      {"a member beyond a double beside the progress", "{" + level4 + R"(,"junk":1e999,)" + cash + "}", false, 4},
      {"a member of the wrong kind", R"({"CurrentLevel":"{\"val\":\"four\"}",)" + cash + "}", false, 0},
  };
  for (const Case& c : cases) {
    // Starts each case with an empty folder, so that a copy kept by the case before cannot satisfy
    // the checks below.
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the mode changes and the world starts.
    std::ofstream(dataDir / "data.pv", std::ios::binary) << c.bytes;
    if (c.locked) fs::permissions(dataDir / "data.pv", fs::perms::none);
    TestWorld world;
    {
      // A privileged process can open a file whatever its mode, which would make the locked case
      // pass as a readable one. The scope limits this to the start.
      const WithoutFileAccessOverride likeAPlayer;
      StartShippedStorage(world);
    }
    EXPECT_TRUE(world.Log().Contains("ALL systems handled!")) << c.what;
    EXPECT_EQ(world.Assets().Find<IntVariable>("CurrentLevel")->Value(), c.level) << c.what;
    if (c.level == 4) {
      EXPECT_EQ(world.Assets().Find<IntVariable>("Currency")->Value(), 250) << c.what;
    }
    EXPECT_TRUE(world.Log().Contains("it is kept as")) << c.what;
    // Saves again before the files are compared, so the checks also show that a new save does not
    // overwrite the kept copy.
    world.Assets().Find<SimpleEvent>("AppQuit")->Invoke();
    EXPECT_EQ(Slurp(dataDir / "data.pv.unreadable"), c.bytes) << c.what << ": the original bytes stay";
    EXPECT_TRUE(fs::is_regular_file(dataDir / "data.pv")) << c.what << ": the next save is written beside them";
  }
}

TEST_F(SavedProgress, ADirectoryInPlaceOfTheSaveFileIsReported) {
  // The inner directory makes `data.pv` non-empty, so the test can tell afterwards whether it was
  // cleared away or replaced.
  fs::create_directories(dataDir / "data.pv" / "inside");
  TestWorld world;
  StartShippedStorage(world);
  EXPECT_TRUE(world.Log().Contains("data.pv is a directory; the game starts with the authored values"));
  // A directory in the way must not be mistaken for a first start, which logs this other message.
  EXPECT_FALSE(world.Log().Contains("File does not exist"));
  EXPECT_TRUE(world.Log().Contains("ALL systems handled!"));
  world.Assets().Find<SimpleEvent>("AppQuit")->Invoke();
  EXPECT_TRUE(world.Log().Contains("The game was not saved"));
  EXPECT_TRUE(fs::is_directory(dataDir / "data.pv" / "inside")) << "left as it was";
}

TEST_F(SavedProgress, AnUnreadableSaveFileIsKeptAsideAndTheGameStartsAnyway) {
  // Well-formed but for the missing last brace, so the level 4 in it is legible and must still not
  // be taken over.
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
