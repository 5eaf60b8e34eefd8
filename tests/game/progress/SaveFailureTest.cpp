/*
 * Makes saves fail in two ways and checks what happens to the file, the directory and the log,
 * during the fault and after it. Each case raises the save event with new levels while the fault
 * holds, checks the result, and then saves once more without the fault. The cases share one world
 * and one file, so each has to end with level 2 saved again for the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/LogSink.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/progress/DataFiles.h"
#include "support/FileFaults.h"
#include "support/ScratchDataDirectory.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using testing_support::FileSizeLimit;
using testing_support::ScratchDataDirectory;
using testing_support::TestData;
using testing_support::TestWorld;
using testing_support::WithoutFileAccessOverride;

// A storage system that saves the level on a save channel, as the game's does.
constexpr const char* kStorage = R"([
  {"name": "AppPaused", "type": "SimpleEvent"},
  {"name": "CurrentLevel", "type": "IntVariable", "val": 1},
  {"name": "StorageEncryption", "type": "EncryptionSecrets",
   "key": "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
   "vector": "f0e0d0c0b0a090807060504030201000"},
  {"name": "StorageSystem", "type": "StorageSystem", "fileName": "data.pv", "_encryption": "StorageEncryption",
   "_gameData": {"_dataVariables": ["CurrentLevel"]}, "onSaveEvents": ["AppPaused"]}
])";

class SaveFailure : public testing::Test {
 protected:
  SaveFailure() {
    world.Load(TestData().Shared("shared/storage.json", kStorage)).Start();
    SaveLevel(2);
  }

  // Changing the variable writes nothing by itself; raising AppPaused, which is listed in
  // onSaveEvents, triggers the save.
  void SaveLevel(int level) {
    world.Assets().Find<IntVariable>("CurrentLevel")->SetValue(level);
    world.Assets().Find<SimpleEvent>("AppPaused")->Invoke();
  }
  std::size_t FailureLines() {
    std::size_t count = 0;
    for (const std::string& line : world.Log().Texts())
      count += line.find("The game was not saved") != std::string::npos;
    return count;
  }
  std::size_t FilesInDataDirectory() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(data.path), fs::directory_iterator()));
  }

  // Declared before world, so the directory is set up before the world starts and outlasts it.
  ScratchDataDirectory data{"save-failure"};
  TestWorld world;
};

// Whatever stops the writes, every save while it lasts fails alike: the last save stays whole, the
// error is said once, and the first save that gets through again says so and writes the new level.
TEST_F(SaveFailure, ADiskThatTakesNoWritesKeepsTheLastSaveAndSaysSoOnce) {
  struct Case {
    const char* what;
    // Gets the saves as a function and runs them inside the fault, so the fault has ended when the
    // checks read the directory.
    std::function<void(const std::function<void()>&)> whileFailing;
  };
  const Case cases[] = {
      {"full disk",
       [](const std::function<void()>& saves) {
         const FileSizeLimit full(4);
         saves();
       }},
      {"read-only data directory",
       [this](const std::function<void()>& saves) {
         // Without write permission no file can be created in the directory, while existing ones
         // can still be found and read.
         fs::permissions(data.path, fs::perms::owner_read | fs::perms::owner_exec);
         {
           // The inner block ends this guard before the permissions are restored.
           const WithoutFileAccessOverride likeAPlayer;
           saves();
         }
         fs::permissions(data.path, fs::perms::owner_all);
       }},
  };
  for (const Case& c : cases) {
    world.Log().Clear();
    c.whileFailing([&] {
      // Five failed saves: the variable ends at 14, the file stays at 2 and the log gets one
      // failure line, not five.
      for (int level = 10; level < 15; ++level) SaveLevel(level);
    });
    EXPECT_EQ(Brenvik::DataFiles::Read("data.pv"), R"({"CurrentLevel":"{\"val\":2}"})") << c.what;
    EXPECT_EQ(FailureLines(), 1u) << c.what;
    EXPECT_EQ(FilesInDataDirectory(), 1u) << c.what << ": no temporary file is left";
    EXPECT_EQ(world.Assets().Find<IntVariable>("CurrentLevel")->Value(), 14) << c.what << ": the game goes on";

    SaveLevel(3);
    EXPECT_TRUE(world.Log().Contains(": The game is saved again")) << c.what;
    EXPECT_EQ(Brenvik::DataFiles::Read("data.pv"), R"({"CurrentLevel":"{\"val\":3}"})") << c.what;
    SaveLevel(2);
  }
}

}  // namespace
