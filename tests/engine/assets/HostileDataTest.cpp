// Careless or hostile data folders, loaded from disk as --validate and a normal start load them:
// each must end in an error naming the place, never in a crash, an uncaught exception or a stall.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestWorld;

using Files = std::vector<std::pair<std::string, std::string>>;

// The smallest data that lists a scene and supplies it. Cases add their own files on top.
const Files kOneScene = {{"scenes.json", R"(["Game"])"}, {"scenes/Game.json", R"({"objects": []})"}};

// Opens every level before closing any, so DeepChildren(2) gives {"name": "N", "children":
// [{"name": "N", "children": []}]}. The loops keep the depth from costing any stack here.
std::string DeepChildren(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

// A data folder of its own for one case, removed afterwards.
class DataFolder {
 public:
  // The process id keeps test programs that run at the same time apart. Cases within one process
  // share the path, so only one DataFolder may live at a time.
  DataFolder(const Files& files, const std::function<void(const fs::path&)>& prepare)
      : root_(fs::temp_directory_path() / ("ironcourse-data-" + std::to_string(::getpid()))) {
    // Clears what a run that ended before its destructor may have left under the same id.
    fs::remove_all(root_);
    fs::create_directories(root_);
    for (const auto& [path, text] : files) {
      // An ofstream creates no directories, so the one in a path such as scenes/Game.json must
      // exist first.
      fs::create_directories((root_ / path).parent_path());
      // Binary mode writes the bytes as given. The temporary stream closes at the end of the
      // statement, so the file is complete before anything reads it, and a path listed twice keeps
      // the later text.
      std::ofstream(root_ / path, std::ios::binary) << text;
    }
    // Runs last, when the root and the listed files exist, for content that code has to generate,
    // such as a PNG.
    if (prepare) prepare(root_);
  }
  ~DataFolder() { fs::remove_all(root_); }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

struct HostileCase {
  const char* name;
  Files files;  // besides a valid one-scene list, unless `withScene` is false
  // The cases fill in the file, the object's name and the field, and leave the third part empty.
  engine::DataLocation where;
  // Part of the message is enough, so a case can stop before details such as a column number.
  const char* problem;
  bool withScene = true;
  std::function<void(const fs::path&)> prepare = {};

  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
  // struct's raw bytes.
  friend void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.name; }
};

class HostileData : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileData, IsRefusedWithTheFileObjectAndFieldNamed) {
  const HostileCase& hostile = GetParam();
  Files files = hostile.withScene ? kOneScene : Files{};
  // The case's files come after the scene list and so win: EmptySceneList writes scenes.json a
  // second time, as "[]".
  files.insert(files.end(), hostile.files.begin(), hostile.files.end());
  // Declared before the world, so the folder is removed after the world is gone.
  const DataFolder folder(files, hostile.prepare);
  TestWorld world;
  // Collecting all errors lets the expected one be found among others the same data may cause.
  const std::vector<engine::DataError> errors = world.Assets().Load(folder.Root(), {.collectAllErrors = true});
  std::string all;
  for (const engine::DataError& error : errors) {
    // Place and message must match in the same error. The first match passes the test; the rest
    // are gathered to be shown on failure.
    if (error.Where().Describe() == hostile.where.Describe() &&
        error.Problem().find(hostile.problem) != std::string::npos) {
      return;
    }
    all += std::string(error.what()) + "\n";
  }
  ADD_FAILURE() << "no error at " << hostile.where.Describe() << ": " << hostile.problem << "\ngot:\n" << all;
}

// Left open: a case appends one field and the closing "}]", so the entries differ in the field
// under test alone.
const char* kTexture = R"([{"name": "Grid", "type": "Texture", "generator": "Noise", )";
const char* kSprite = R"([{"name": "Badge", "type": "Sprite", "shape": "Circle", )";

// Several numbers sit at the edge of int. 46341 squared is 2147488281, past the maximum of
// 2147483647, while 46340 squared still fits. A width of 2147483647 can be read and then fails the
// range check, but 2147483648 already fails as an integer. In the NUL case the length 10 counts 2
// + 1 + 7 bytes; without it the string would end at the NUL.
const HostileCase kCases[] = {
    {"NumberBeyondADouble",
     {{"shared/a.json", R"([{"name": "A", "type": "Signal", "_count": 1e999}])"}},
     {"shared/a.json", "", "", "_count"},
     "number out of range at 1:"},
    {"NulByteAfterTheData",
     {{"shared/a.json", std::string("[]\0garbage", 10)}},
     {"shared/a.json", "", "", ""},
     "malformed JSON at 1:3: a NUL byte"},
    {"ChildrenNestedTwentyThousandDeep",
     {{"templates/Deep.json", DeepChildren(20000)}},
     {"templates/Deep.json", "", "", ""},
     "nested deeper than 256 levels"},
    {"EmptySceneList", {{"scenes.json", "[]"}}, {"scenes.json", "", "", ""}, "the scene list is missing or empty"},
    {"EmptyDataFolder", {}, {"scenes.json", "", "", ""}, "the scene list is missing or empty", false},
    {"TextureWithAHundredThousandCells",
     {{"shared/t.json", std::string(kTexture) + R"("cells": 100000}])"}},
     {"shared/t.json", "Grid", "", "cells"},
     "must be 1 to 1024, not 100000"},
    {"TextureCellsWhoseSquareOverflows",
     {{"shared/t.json", std::string(kTexture) + R"("cells": 46341}])"}},
     {"shared/t.json", "Grid", "", "cells"},
     "must be 1 to 1024, not 46341"},
    {"TextureWithoutCells",
     {{"shared/t.json", std::string(kTexture) + R"("cells": 0}])"}},
     {"shared/t.json", "Grid", "", "cells"},
     "must be 1 to 1024, not 0"},
    {"TextureTooWideToAllocate",
     {{"shared/t.json", std::string(kTexture) + R"("width": 2147483647}])"}},
     {"shared/t.json", "Grid", "", "width"},
     "must be 1 to 4096, not 2147483647"},
    {"TextureWiderThanAnInteger",
     {{"shared/t.json", std::string(kTexture) + R"("width": 2147483648}])"}},
     {"shared/t.json", "Grid", "", "width"},
     "integer out of range"},
    {"TextureOfNegativeHeight",
     {{"shared/t.json", std::string(kTexture) + R"("height": -1}])"}},
     {"shared/t.json", "Grid", "", "height"},
     "must be 1 to 4096, not -1"},
    {"SpriteAMillionPixelsWide",
     {{"shared/s.json", std::string(kSprite) + R"("width": 1000000}])"}},
     {"shared/s.json", "Badge", "", "width"},
     "must be 1 to 1024, not 1000000"},
    {"SpriteOfNoHeight",
     {{"shared/s.json", std::string(kSprite) + R"("height": 0}])"}},
     {"shared/s.json", "Badge", "", "height"},
     "must be 1 to 1024, not 0"},
    {"SpriteOfNegativeThickness",
     {{"shared/s.json", std::string(kSprite) + R"("thickness": -2}])"}},
     {"shared/s.json", "Badge", "", "thickness"},
     "must not be negative"},
    {"MissingPicture",
     {{"shared/t.json", R"([{"name": "Logo", "type": "Texture", "file": "pictures/logo.png"}])"}},
     {"shared/t.json", "Logo", "", "file"},
     "the picture \"pictures/logo.png\" cannot be read: there is no such file"},
    {"PictureThatIsNoPng",
     {{"shared/s.json", R"([{"name": "Logo", "type": "Sprite", "file": "logo.png"}])"}, {"logo.png", "not a picture"}},
     {"shared/s.json", "Logo", "", "file"},
     "the picture \"logo.png\" cannot be read: "},
    {"PictureTooLarge",
     {{"shared/t.json", R"([{"name": "Wide", "type": "Texture", "file": "wide.png"}])"}},
     {"shared/t.json", "Wide", "", "file"},
     "the picture is 5000 x 1 pixels; at most 4096 on a side",
     true,
     [](const fs::path& root) { engine::SavePng(engine::Image(5000, 1), root / "wide.png"); }},
};

// The case name becomes part of the test's name, so it must be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Assets, HostileData, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostileCase>& param) { return param.param.name; });

TEST(HostileData, ThePicturesOfTheDataAreReadRelativeToTheDataFolder) {
  const DataFolder folder(kOneScene, [](const fs::path& root) {
    // kOneScene brings only the scenes directory, so the other two are made before files go into
    // them.
    fs::create_directories(root / "pictures");
    fs::create_directories(root / "shared");
    engine::SavePng(engine::Image(3, 2, engine::Color::Red()), root / "pictures" / "red.png");
    std::ofstream(root / "shared" / "t.json") << R"([{"name": "Red", "type": "Texture", "file": "pictures/red.png"}])";
  });
  TestWorld world;
  for (const auto& error : world.Assets().Load(folder.Root())) ADD_FAILURE() << error.what();
  const auto* red = world.Assets().Find<engine::Texture>("Red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->Width(), 3) << "read while loading, before anything is enabled";
  // Column 2, row 1 is the far corner of the 3 x 2 picture.
  EXPECT_EQ(red->GetPixel(2, 1), engine::Color::Red());
}

}  // namespace
