/*
 * Checks the way of a save from variables to disk and back. StoredGameData turns each listed
 * variable into a named JSON string and reads it back, while SplitSaveFileMembers cuts an outer
 * object into names and raw values. DataFiles puts text on disk through a temporary file, and the
 * storage classes add an encrypted form. The fixture gives each test a fresh directory and five
 * variables with known values, on which the expected texts depend.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AppDataDirectory.h"
#include "game/core/Variables.h"
#include "game/progress/AesCbc.h"
#include "game/progress/BVUtility_Encryption.h"
#include "game/progress/BVUtility_PersistentStorage.h"
#include "game/progress/DataFiles.h"
#include "game/progress/LocalStorageSystem.h"
#include "game/progress/SaveFileMembers.h"
#include "game/progress/StoredGameData.h"
#include "support/FileFaults.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using namespace Brenvik::Systems::Core::ReactiveVariables;
using testing_support::FileSizeLimit;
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
   "vector": "f0e0d0c0b0a090807060504030201000"},
  {"name": "Sp800-38A", "type": "EncryptionSecrets",
   "key": "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
   "vector": "000102030405060708090a0b0c0d0e0f"}
])";

// Turns pairs of hex digits into bytes, so "6bc1" gives 0x6b and 0xc1. A last digit without a
// partner is dropped.
Brenvik::Bytes Hex(std::string_view digits) {
  Brenvik::Bytes bytes;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

class SaveFile : public testing::Test {
 protected:
  // The process id keeps tests running side by side out of each other's directory, and leftovers
  // under the same id are removed first. The directory is configured before the world loads, so it
  // is in place from the start.
  SaveFile() {
    dataDir = fs::temp_directory_path() / ("ironcourse-save-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    engine::AppDataDirectory::Configure(dataDir);
    world.Load(TestData().Shared("shared/variables.json", kVariables)).Start();
    // The order here is the order of the members in the saved text. The two secrets are left out
    // and so are not saved.
    for (const char* name : {"CurrentLevel", "Muted", "ReloadTime", "PlayerName", "Spawn"}) {
      stored._dataVariables.push_back(world.Assets().FindAsset(name));
    }
  }
  ~SaveFile() override {
    // Drops the override before the directory is deleted, so later code is not pointed at a path
    // that is gone.
    engine::AppDataDirectory::Configure(std::nullopt);
    fs::remove_all(dataDir);
  }

  std::set<std::string> FilesInDataDirectory() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataDir)) names.insert(entry.path().filename().string());
    return names;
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
  EXPECT_EQ(stored.Save(), R"({"CurrentLevel":"{\"val\":3}","Muted":"{\"val\":true}","ReloadTime":"{\"val\":1.5}",)"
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
  // The euro sign fits one UTF-16 unit. The face is U+1F600: less 0x10000 that leaves 0xF600,
  // whose upper ten bits give d83d and lower ten de00.
  EXPECT_EQ(EscapedJsonString("€ 😀"), R"("\u20ac \ud83d\ude00")");
}

TEST_F(SaveFile, LoadRestoresEveryTypeAndNotifiesIntObserversOnly) {
  const std::string text = stored.Save();
  // Changes the values without notice and before the observers are added, so the counts below come
  // from loading alone.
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
  // Code that depends on a loaded bool is not told about it and has to read the value after
  // loading.
  EXPECT_EQ(boolNotices, 0);
}

TEST_F(SaveFile, ExtraMissingAndBrokenMembers) {
  Find<IntVariable>("CurrentLevel")->SetValEventless(7);
  // Gone is unknown, CurrentLevel and Spawn are missing, Muted holds a string instead of a bool
  // and PlayerName holds text that is not JSON. The last two make the result Incomplete; unknown
  // or missing members alone would still give Applied.
  const auto result = stored.Load(R"({"Gone":"{\"val\":1}","Muted":"{\"val\":\"yes\"}","ReloadTime":"{\"val\":2.0}",)"
                                  R"("PlayerName":"not json"})");
  EXPECT_EQ(result, StoredGameData::LoadResult::Incomplete) << "so the storage system keeps the file aside";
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
  // The names are checked before the first variable is written, so a failed Save() does not log
  // half a save.
  EXPECT_FALSE(world.Log().Contains("Added data")) << "nothing is produced";
}

TEST_F(SaveFile, AnInterruptedWriteLeavesTheOldFile) {
  Brenvik::DataFiles::Write("data.pv", "old progress");
  {
    // A file size limit of 4 bytes makes the write fail half way.
    const FileSizeLimit limit(4);
    // The old text survives because the new one goes to a temporary file first and takes the final
    // name only when complete.
    EXPECT_THROW(Brenvik::DataFiles::Write("data.pv", "new progress"), std::exception);
  }
  EXPECT_EQ(Brenvik::DataFiles::Read("data.pv"), "old progress");
  EXPECT_EQ(FilesInDataDirectory(), std::set<std::string>{"data.pv"}) << "the temporary file is gone";
  Brenvik::DataFiles::Write("data.pv", "new progress");
  EXPECT_EQ(Brenvik::DataFiles::Read("data.pv"), "new progress");
  EXPECT_EQ(FilesInDataDirectory(), std::set<std::string>{"data.pv"});
}

TEST_F(SaveFile, AWriteUsesATemporaryFileNoOtherWriterHas) {
  // What a second game sharing the data directory has half written, under the old fixed name.
  Brenvik::DataFiles::Write("data.pv", "old progress");
  std::ofstream(Brenvik::DataFiles::FullPath("data.pv.writing")) << "another game's half";
  Brenvik::DataFiles::Write("data.pv", "new progress");
  EXPECT_EQ(Brenvik::DataFiles::Read("data.pv"), "new progress");
  EXPECT_EQ(Brenvik::DataFiles::Read("data.pv.writing"), "another game's half") << "neither truncated nor moved";
  EXPECT_EQ(FilesInDataDirectory(), (std::set<std::string>{"data.pv", "data.pv.writing"}));
}

TEST_F(SaveFile, WritesACrashLeftUnfinishedAreRemovedButNotOnesStillUnderWay) {
  Brenvik::DataFiles::Write("data.pv", "progress");
  // The six-character endings pass for the game's own temporary files; "other" has five and is
  // left alone. Between the two the lock decides: Ab3xY9 is free and goes, Live01 is held and
  // stays, so the count is 1.
  std::ofstream(Brenvik::DataFiles::FullPath("data.pv.writing-Ab3xY9")) << "a crash's half";
  std::ofstream(Brenvik::DataFiles::FullPath("data.pv.writing-other")) << "not one of ours";
  std::ofstream(Brenvik::DataFiles::FullPath("data.pv.writing-Live01")) << "another game's half";
  // An flock lock belongs to the open file, not to the process, so this descriptor can play
  // another game although the test runs in one process.
  const int live = ::open(Brenvik::DataFiles::FullPath("data.pv.writing-Live01").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(live, LOCK_EX), 0) << "a writer holds its file while it writes";
  EXPECT_EQ(Brenvik::DataFiles::RemoveAbandonedWrites("data.pv"), 1);
  ::close(live);
  EXPECT_EQ(FilesInDataDirectory(),
            (std::set<std::string>{"data.pv", "data.pv.writing-other", "data.pv.writing-Live01"}));
}

TEST_F(SaveFile, ReadingStopsAtTheLimitAndRefusesDirectories) {
  Brenvik::DataFiles::Write("big.txt", std::string(100, 'x'));
  // The limit is inclusive: 100 bytes pass at 100, and at 99 the read throws rather than return a
  // cut text.
  EXPECT_EQ(Brenvik::DataFiles::Read("big.txt", 100).size(), 100u);
  EXPECT_THROW(Brenvik::DataFiles::Read("big.txt", 99), std::runtime_error);
  fs::create_directories(Brenvik::DataFiles::FullPath("folder"));
  EXPECT_THROW(Brenvik::DataFiles::Read("folder"), std::runtime_error);
}

TEST_F(SaveFile, MembersBesideOnesThatCannotBeReadStillLoad) {
  // Deep enough that a parser recursing once per bracket could use up the stack.
  const std::string deep = std::string(120000, '[') + std::string(120000, ']');
  struct Case {
    const char* what;
    std::string text;
    StoredGameData::LoadResult result;
    int level;   // CurrentLevel afterwards (it starts at 3)
    bool muted;  // Muted afterwards (it starts true)
  };
  using R = StoredGameData::LoadResult;
  const std::string level5 = R"("CurrentLevel":"{\"val\":5}")";
  const std::string quiet = R"("Muted":"{\"val\":false}")";
  // If the outer object is sound but a member is unreadable, known or not, the result is
  // Incomplete and the others apply. If the outer text is broken it is NotJson and nothing
  // applies, not even members before the break. A readable array gives NotAnObject, but the one
  // nested 120,000 deep counts as NotJson. The number 1e999 is valid JSON, yet beyond a double's
  // range of about 1.8e308.
  const Case cases[] = {
      {"a number beyond a double in an unknown member", "{" + level5 + R"(,"junk":1e999,)" + quiet + "}", R::Incomplete,
       5, false},
      {"an unknown member nested 120,000 deep", "{" + level5 + R"(,"junk":)" + deep + "," + quiet + "}", R::Incomplete,
       5, false},
      {"a NUL byte in an unknown member", "{" + level5 + ",\"junk\":\"a" + std::string(1, '\0') + "b\"," + quiet + "}",
       R::Incomplete, 5, false},
      {"a known member beyond a double", "{" + level5 + R"(,"Muted":1e999})", R::Incomplete, 5, true},
      {"a known member nested too deep",
       "{" + quiet + R"(,"CurrentLevel":")" + std::string(300, '[') + std::string(300, ']') + R"("})", R::Incomplete, 3,
       false},
      {"every member readable, one unknown", "{" + level5 + R"(,"junk":[1,{"a":"]"}],)" + quiet + "}", R::Applied, 5,
       false},
      {"an array nested 120,000 deep", deep, R::NotJson, 3, true},
      {"members in brackets", "[" + level5 + "]", R::NotJson, 3, true},
      {"an array holding the object", "[{" + level5 + "}]", R::NotAnObject, 3, true},
      {"cut short", "{" + level5, R::NotJson, 3, true},
      {"something after the object", "{" + level5 + "} x", R::NotJson, 3, true},
      {"brackets that do not match", "{" + level5 + R"(,"junk":[1e999}})", R::NotJson, 3, true},
  };
  for (const Case& c : cases) {
    // Loads change both values, so each case starts afresh; otherwise a 5 left by one case could
    // pass for the result of the next.
    Find<IntVariable>("CurrentLevel")->SetValEventless(3);
    Find<BoolVariable>("Muted")->SetValEventless(true);
    EXPECT_EQ(stored.Load(c.text), c.result) << c.what;
    EXPECT_EQ(Find<IntVariable>("CurrentLevel")->Value(), c.level) << c.what;
    EXPECT_EQ(Find<BoolVariable>("Muted")->Value(), c.muted) << c.what;
  }
}

TEST_F(SaveFile, TheOuterObjectIsSplitWithoutReadingItsValues) {
  // The quoted "]" must not close the array, the escaped quote must not end the first value, and
  // 1e999 stays text because nothing converts it here.
  const auto members = Brenvik::SplitSaveFileMembers(R"( { "a\u00e9" : "x\"}" , "b":{"c":["]",{}]}, "d": 1e999 } )");
  ASSERT_TRUE(members);
  ASSERT_EQ(members->size(), 3u);
  EXPECT_EQ((*members)[0].name, "a\xc3\xa9") << "names are decoded";
  EXPECT_EQ((*members)[0].value, R"("x\"}")");
  EXPECT_EQ((*members)[1].value, R"({"c":["]",{}]})");
  EXPECT_EQ((*members)[2].value, "1e999");
  // An empty object is a success with zero members, distinct from the failures below, which yield
  // no list at all.
  EXPECT_EQ(Brenvik::SplitSaveFileMembers("{}")->size(), 0u);
  for (const char* broken :
       {"", "[]", "{", R"({"a")", R"({"a":})", R"({"a":1,})", R"({a:1})", R"({"a":"1})", "{} {}"}) {
    EXPECT_FALSE(Brenvik::SplitSaveFileMembers(broken)) << broken;
  }
}

TEST_F(SaveFile, EncryptionRoundTripsAndPadsTheEmptyText) {
  const auto* secrets = Find<Brenvik::EncryptionSecrets>("Secrets");
  const BVUtility_PersistentStorage storage(*secrets);
  const std::string text = "Zoë's tank ✓";
  EXPECT_EQ(storage.encryption_tool.Decrypt(storage.encryption_tool.Encrypt(std::string_view(text))), text);
  // PKCS#7 pads even an empty text, here to a full 16-byte block, and Base64 turns 16 bytes into
  // 24 characters.
  EXPECT_EQ(storage.encryption_tool.Encrypt(std::string_view("")).size(), 24u) << "one padded block";
  EXPECT_NE(storage.encryption_tool.Encrypt(std::string_view(text)), text);

  storage.WriteFileEncrypted("secret.dat", text);
  EXPECT_NE(storage.ReadFile("secret.dat"), text);
  EXPECT_EQ(storage.ReadFileEncrypted("secret.dat"), text);
  // The length is right for one block in Base64, so the refusal has to come from the decrypted
  // content, whose padding does not fit.
  EXPECT_THROW(storage.encryption_tool.Decrypt(std::string_view("AAAAAAAAAAAAAAAAAAAAAA==")), std::runtime_error);
}

TEST_F(SaveFile, EncryptionIsAes256InCbcMode) {
  // NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt): four blocks, then the padding block of PKCS#7.
  const Brenvik::Bytes plain =
      Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
          "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const Brenvik::Bytes known =
      Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
          "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
  const BVUtility_Encryption encryption(*Find<Brenvik::EncryptionSecrets>("Sp800-38A"));
  const Brenvik::Bytes cipher = encryption.Encrypt(plain);
  // The 64 bytes already fill four blocks, so the padding adds a fifth of 16 and the size is 80.
  // The known text covers the first 64 alone.
  ASSERT_EQ(cipher.size(), 80u);
  EXPECT_EQ(Brenvik::Bytes(cipher.begin(), cipher.begin() + 64), known);
  EXPECT_EQ(encryption.Decrypt(cipher), plain);
}

TEST_F(SaveFile, LocalStorageKeepsStringsInItsEnvelope) {
  const Brenvik::Systems::LocalStorage::LocalStorageSystem local;
  local.WriteFileEncrypted("note.bin", "hello");
  EXPECT_EQ(local.ReadFileEncrypted("note.bin"), "hello");
  EXPECT_TRUE(local.FileExists("note.bin"));
  // A file written plainly lacks the envelope, so the encrypted read throws instead of handing
  // back the raw text.
  local.WriteFile("plain.txt", "x");
  EXPECT_THROW(local.ReadFileEncrypted("plain.txt"), std::runtime_error);
  EXPECT_TRUE(local.Delete("note.bin"));
  EXPECT_FALSE(local.FileExists("note.bin"));
}

}  // namespace
