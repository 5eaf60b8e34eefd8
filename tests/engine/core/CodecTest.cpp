/*
 * Checks how Codec turns JSON into engine values and back, and how ParseJson treats bad text.
 * ReadValue parses a string and reads it through a BareContext that has nothing to look up.
 * ReadError wraps it and returns the problem text of the DataError, so a refusal can be compared
 * as a string. Tests that need the file or field of an error catch the DataError themselves.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Codec.h"
#include "engine/core/Enum.h"

namespace {

using engine::Codec;
using engine::Json;

// The gap between 0 and 5 makes a value differ from its position in the list, so reading or
// writing by position would show.
enum class Speed { Slow, Fast = 5 };
IRONCOURSE_ENUM(Speed, Slow, Fast)

// Data reading outside any tree: no assets, no templates, no paths.
class BareContext final : public engine::ReadContext {
 public:
  engine::Object* FindAsset(std::string_view) override { return nullptr; }
  engine::Object* FindTemplate(std::string_view) override { return nullptr; }
  // Returns nothing, so it relies on Fail not coming back; the two lookups above report absence
  // with null instead.
  engine::Object* FindInTree(std::string_view) override { Fail("no tree"); }
};

template <class T>
T ReadValue(const char* json) {
  BareContext context;
  // Starts from T{} so that whatever a read leaves untouched has a defined value.
  T value{};
  Codec<T>::Read(value, engine::ParseJson(json, "test"), context);
  return value;
}

template <class T>
std::string ReadError(const char* json) {
  try {
    ReadValue<T>(json);
  } catch (const engine::DataError& error) {
    return error.Problem();
  }
  // Returned when the read succeeds, so a missing refusal shows up as a readable mismatch.
  // Exceptions other than DataError pass through and fail the test.
  return "no error";
}

TEST(Codec, ReadsEveryPlainKind) {
  EXPECT_EQ(ReadValue<int>("-12"), -12);
  EXPECT_FLOAT_EQ(ReadValue<float>("2"), 2.0f) << "integers are numbers";
  EXPECT_EQ(ReadValue<bool>("true"), true);
  EXPECT_EQ(ReadValue<std::string>(R"("tank")"), "tank");
  EXPECT_EQ(ReadValue<engine::Vec3>("[1, 2, 3]"), engine::Vec3(1, 2, 3));
  EXPECT_EQ(ReadValue<engine::Vec3>(R"({"x": 1, "z": 3})"), engine::Vec3(1, 0, 3));
  EXPECT_EQ(ReadValue<engine::Vec2Int>("[4, 5]"), engine::Vec2Int(4, 5));
  // The pairs are red, green, blue and alpha: FF is 1, 80 is 128/255 and 00 is 0. The three-number
  // form below gets an alpha of 1.
  EXPECT_EQ(ReadValue<engine::Color>(R"("#FF800080")"), engine::Color(1.0f, 128.0f / 255, 0.0f, 128.0f / 255));
  EXPECT_EQ(ReadValue<engine::Color>("[0.5, 0.5, 0.5]"), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(ReadValue<Speed>(R"("Fast")"), Speed::Fast);
  EXPECT_EQ(ReadValue<Speed>("5"), Speed::Fast);
  EXPECT_EQ(ReadValue<std::vector<int>>("[1, 2]"), (std::vector<int>{1, 2}));
  // The extra parentheses keep the comma in the map type from splitting the macro's arguments.
  EXPECT_EQ((ReadValue<std::map<std::string, int>>(R"({"a": 1})")), (std::map<std::string, int>{{"a", 1}}));
  const engine::Quat turned = ReadValue<engine::Quat>("[0, 90, 0]");
  EXPECT_NEAR((turned * engine::Directions::Forward).x, 1.0f, 1e-5f) << "three numbers are Euler degrees";
}

TEST(Codec, RefusesValuesOfTheWrongKind) {
  EXPECT_EQ(ReadError<int>("1.5"), "expected an integer, got a number");
  EXPECT_EQ(ReadError<int>(R"("3")"), "expected an integer, got a string");
  EXPECT_EQ(ReadError<std::uint8_t>("300"), "integer out of range");
  EXPECT_EQ(ReadError<bool>("1"), "expected true or false, got a number");
  EXPECT_EQ(ReadError<engine::Vec3>("[1, 2]"), "expected an array of 3 numbers, got 2");
  EXPECT_EQ(ReadError<engine::Vec3>(R"({"w": 1})"), "unexpected member \"w\"");
  EXPECT_EQ(ReadError<engine::Color>(R"("#12345")"), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#12345\"");
  EXPECT_EQ(ReadError<Speed>(R"("Medium")"), "\"Medium\" is not one of Slow, Fast");
  // The number is 2^32, whose low 32 bits are 0, the value of Slow; a narrowing cast before the
  // check would accept it.
  EXPECT_EQ(ReadError<Speed>("4294967296"), "4294967296 is not a value of Slow, Fast") << "no wrapping round to Slow";
  // Fits a double but exceeds the largest float, about 3.4e38.
  EXPECT_EQ(ReadError<float>("1e39"), "number out of range");
  // Whole but above 2147483647, so the complaint is about range and not about kind.
  EXPECT_EQ(ReadError<engine::Vec2Int>("[3e9, 0]"), "integer out of range");
  EXPECT_EQ(ReadError<std::vector<int>>("{}"), "expected an array, got an object");
}

TEST(Codec, NamesTheNestedFieldThatFailed) {
  BareContext context;
  // The codec adds its indexes to the field already in the context: the bad value is the second
  // item of the second list, hence levels[1][1].
  context.Location().field = "levels";
  std::vector<std::vector<int>> value;
  try {
    Codec<std::vector<std::vector<int>>>::Read(value, engine::ParseJson("[[1], [2, true]]", "test"), context);
    FAIL() << "no error";
  } catch (const engine::DataError& error) {
    EXPECT_EQ(error.Where().field, "levels[1][1]");
  }
}

TEST(Codec, WritesCompactUnityStyleJson) {
  EXPECT_EQ(Codec<engine::Vec3>::Write({1, 2.5f, 0}).dump(), R"({"x":1.0,"y":2.5,"z":0.0})");
  EXPECT_EQ(Codec<Speed>::Write(Speed::Fast).dump(), "5");
  EXPECT_EQ(Codec<std::string>::Write("a\"b").dump(), R"("a\"b")");
}

TEST(Json, MalformedTextNamesTheFileLineAndColumn) {
  try {
    engine::ParseJson("{\n  \"a\": 1,\n  \"b\": \n", "shared/broken.json");
    FAIL() << "no error";
  } catch (const engine::DataError& error) {
    EXPECT_EQ(error.Where().file, "shared/broken.json");
    EXPECT_NE(error.Problem().find("malformed JSON at 4:"), std::string::npos) << error.Problem();
  }
  EXPECT_EQ(engine::ParseJson("// comment\n[1, /* two */ 2]", "x").size(), 2u) << "comments are allowed";
}

TEST(Json, RefusesWhatWouldHurtLaterReaders) {
  struct Case {
    // A std::string, because one case has a zero byte inside; the explicit length of 9 keeps the
    // text after it, and the error must point at that byte, column 4.
    std::string text;
    std::string problem;
    std::string field;
  };
  // Deep enough that a parser recursing once per bracket could exhaust the stack, so the limit
  // must act during parsing.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::vector<Case> cases = {
      {"{\"_speed\": 1e999}", "number out of range at 1:", "_speed"},
      {deep, "nested deeper than 256 levels", ""},
      {std::string("[] \0 junk", 9), "malformed JSON at 1:4", ""},
      {"{\"a\": \"open", "missing closing quote", ""},
      {"[\"\xff\xfe\"]", "ill-formed UTF-8", ""},
  };
  for (const Case& c : cases) {
    try {
      engine::ParseJson(c.text, "shared/bad.json");
      ADD_FAILURE() << "no error for " << c.problem;
    } catch (const engine::DataError& error) {
      EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.Problem();
      EXPECT_EQ(error.Where().field, c.field) << error.Problem();
      EXPECT_EQ(error.Problem().find("\xff"), std::string::npos) << "raw bytes are never printed";
      EXPECT_EQ(error.Problem().find("last read"), std::string::npos) << error.Problem();
    }
  }
  // Exactly 256 levels are still accepted, which fixes the limit as inclusive.
  EXPECT_NO_THROW(engine::ParseJson(std::string(256, '[') + std::string(256, ']'), "x"));
}

}  // namespace
