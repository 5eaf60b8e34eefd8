#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/AppDataDirectory.h"
#include "game/core/Variables.h"
#include "game/progress/AesCbc.h"
#include "game/progress/BVUtility_PersistentStorage.h"
#include "game/progress/DataFiles.h"
#include "game/progress/LocalStorageSystem.h"
#include "game/progress/StoredGameData.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using namespace Brenvik::Systems::Core::ReactiveVariables;
using testing_support::TestData;
using testing_support::TestWorld;

// Every kind of stored variable, with values that need escaping.
const char* kVariables = R"([
  {"name": "CurrentLevel", "type": "IntVariable", "val": 3},
  {"name": "Muted", "type": "BoolVariable", "val": true},
  {"name": "ReloadTime", "type": "FloatVariable", "val": 1.5},
  {"name": "PlayerName", "type": "StringVariable", "val": "Zoë \"Ace\" \\ tab\there"},
  {"name": "Spawn", "type": "Vector3Variable", "val": [1, 2.5, -3]},
  {"name": "Secrets", "type": "EncryptionSecrets",
   "key": "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
   "vector": "f0e0d0c0b0a090807060504030201000"}
])";

class SaveFile : public testing::Test {
 protected:
  SaveFile() {
    dataDir = fs::temp_directory_path() / ("ironcourse-save-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    engine::AppDataDirectory::Configure(dataDir);
    world.Load(TestData().Shared("shared/variables.json", kVariables)).Start();
    for (const char* name : {"CurrentLevel", "Muted", "ReloadTime", "PlayerName", "Spawn"}) {
      stored._dataVariables.push_back(world.Assets().FindAsset(name));
    }
  }
  ~SaveFile() override {
    engine::AppDataDirectory::Configure(std::nullopt);
    fs::remove_all(dataDir);
  }

  template <class T>
  T* Find(const char* name) {
    return world.Assets().Find<T>(name);
  }

  TestWorld world;
  fs::path dataDir;
  StoredGameData stored;
};

TEST_F(SaveFile, TextIsExactlyTheDocumentedFormat) {
  EXPECT_EQ(stored.Save(),
            R"({"CurrentLevel":"{\"val\":3}","Muted":"{\"val\":true}","ReloadTime":"{\"val\":1.5}",)"
            R"("PlayerName":"{\"val\":\"Zo\u00eb \\\"Ace\\\" \\\\ tab\\there\"}",)"
            R"("Spawn":"{\"val\":{\"x\":1.0,\"y\":2.5,\"z\":-3.0}}"})");
  EXPECT_TRUE(world.Log().Contains("Added data [CurrentLevel - {\"val\":3}]"));
  const auto texts = world.Log().Texts();
  ASSERT_GE(texts.size(), 5u);
  EXPECT_EQ(texts[0].rfind("Added data [CurrentLevel", 0), 0u) << "one line per variable, in list order";
  EXPECT_EQ(texts[4].rfind("Added data [Spawn", 0), 0u);
}

TEST_F(SaveFile, EscapingCoversControlAndNonAsciiCharacters) {
  EXPECT_EQ(EscapedJsonString("a\b\f\n\r\t\x01\x7f"), R"("a\b\f\n\r\t\u0001\u007f")");
  EXPECT_EQ(EscapedJsonString("€ 😀"), R"("\u20ac \ud83d\ude00")");
}

TEST_F(SaveFile, LoadRestoresEveryTypeAndNotifiesIntObserversOnly) {
  const std::string text = stored.Save();
  Find<IntVariable>("CurrentLevel")->SetValEventless(0);
  Find<BoolVariable>("Muted")->SetValEventless(false);
  Find<StringVariable>("PlayerName")->SetValEventless("");
  Find<Vector3Variable>("Spawn")->SetValEventless({});
  int intNotices = 0;
  int boolNotices = 0;
  Find<IntVariable>("CurrentLevel")->onValueChanged.Add(engine::Callback<>::Function([&] { ++intNotices; }));
  Find<BoolVariable>("Muted")->onValueChanged.Add(engine::Callback<>::Function([&] { ++boolNotices; }));

  EXPECT_EQ(stored.Load(text), StoredGameData::LoadResult::Applied);
  EXPECT_EQ(Find<IntVariable>("CurrentLevel")->Value(), 3);
  EXPECT_TRUE(Find<BoolVariable>("Muted")->Value());
  EXPECT_EQ(Find<StringVariable>("PlayerName")->Value(), "Zoë \"Ace\" \\ tab\there");
  EXPECT_EQ(Find<Vector3Variable>("Spawn")->Value(), engine::Vec3(1, 2.5f, -3));
  EXPECT_EQ(intNotices, 1);
  EXPECT_EQ(boolNotices, 0);
}

TEST_F(SaveFile, ExtraMissingAndBrokenMembers) {
  Find<IntVariable>("CurrentLevel")->SetValEventless(7);
  const auto result = stored.Load(R"({"Gone":"{\"val\":1}","Muted":"{\"val\":\"yes\"}","ReloadTime":"{\"val\":2.0}",)"
                                  R"("PlayerName":"not json"})");
  EXPECT_EQ(result, StoredGameData::LoadResult::Applied);
  EXPECT_EQ(Find<IntVariable>("CurrentLevel")->Value(), 7) << "missing members keep their values";
  EXPECT_TRUE(Find<BoolVariable>("Muted")->Value()) << "a value of the wrong type keeps the old one";
  EXPECT_FLOAT_EQ(Find<FloatVariable>("ReloadTime")->Value(), 2.0f) << "the others still load";
  EXPECT_TRUE(world.Log().Contains("The saved \"Muted\" cannot be loaded"));
  EXPECT_TRUE(world.Log().Contains("The saved \"PlayerName\" cannot be loaded"));
}

TEST_F(SaveFile, TextsWithoutDataChangeNothing) {
  for (const char* text : {"", "not json", "[1, 2]", "{}", "42"}) {
    world.Log().Clear();
    const auto result = stored.Load(text);
    EXPECT_NE(result, StoredGameData::LoadResult::Applied) << text;
    EXPECT_EQ(world.Log().Texts(), std::vector<std::string>{"No data found. Data system continues"}) << text;
  }
  EXPECT_EQ(stored.Load("{not"), StoredGameData::LoadResult::NotJson);
  EXPECT_EQ(Find<IntVariable>("CurrentLevel")->Value(), 3);
}

TEST_F(SaveFile, DuplicateNamesFailBeforeAnythingIsWritten) {
  stored._dataVariables.push_back(Find<IntVariable>("CurrentLevel"));
  world.Log().Clear();
  EXPECT_THROW(stored.Save(), std::invalid_argument);
  EXPECT_FALSE(world.Log().Contains("Added data")) << "nothing is produced";
}

TEST_F(SaveFile, AnInterruptedWriteLeavesTheOldFile) {
  Brenvik::DataFiles::Write("data.pv", "old progress");
  // A directory in the way of the temporary file makes the write fail half way.
  fs::create_directories(Brenvik::DataFiles::FullPath("data.pv.writing"));
  EXPECT_THROW(Brenvik::DataFiles::Write("data.pv", "new progress"), std::exception);
  EXPECT_EQ(Brenvik::DataFiles::Read("data.pv"), "old progress");
  fs::remove_all(Brenvik::DataFiles::FullPath("data.pv.writing"));
  Brenvik::DataFiles::Write("data.pv", "new progress");
  EXPECT_EQ(Brenvik::DataFiles::Read("data.pv"), "new progress");
  EXPECT_FALSE(fs::exists(Brenvik::DataFiles::FullPath("data.pv.writing")));
}

TEST_F(SaveFile, EncryptionRoundTripsAndPadsTheEmptyText) {
  const auto* secrets = Find<Brenvik::EncryptionSecrets>("Secrets");
  const BVUtility_PersistentStorage storage(*secrets);
  const std::string text = "Zoë's tank ✓";
  EXPECT_EQ(storage.encryption_tool.Decrypt(storage.encryption_tool.Encrypt(std::string_view(text))), text);
  EXPECT_EQ(storage.encryption_tool.Encrypt(std::string_view("")).size(), 24u) << "one padded block";
  EXPECT_NE(storage.encryption_tool.Encrypt(std::string_view(text)), text);

  storage.WriteFileEncrypted("secret.dat", text);
  EXPECT_NE(storage.ReadFile("secret.dat"), text);
  EXPECT_EQ(storage.ReadFileEncrypted("secret.dat"), text);
  EXPECT_THROW(storage.encryption_tool.Decrypt(std::string_view("AAAAAAAAAAAAAAAAAAAAAA==")), std::runtime_error);
}

TEST_F(SaveFile, LocalStorageKeepsStringsInItsEnvelope) {
  const Brenvik::Systems::LocalStorage::LocalStorageSystem local;
  local.WriteFileEncrypted("note.bin", "hello");
  EXPECT_EQ(local.ReadFileEncrypted("note.bin"), "hello");
  EXPECT_TRUE(local.FileExists("note.bin"));
  local.WriteFile("plain.txt", "x");
  EXPECT_THROW(local.ReadFileEncrypted("plain.txt"), std::runtime_error);
  EXPECT_TRUE(local.Delete("note.bin"));
  EXPECT_FALSE(local.FileExists("note.bin"));
}

}  // namespace
