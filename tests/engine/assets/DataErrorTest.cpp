#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataTypes.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestData;
using testing_support::TestWorld;

const char* kSignals = R"([{"name": "Alarm", "type": "Signal"}])";

TestData WithTemplate(const char* json) {
  TestData data;
  data.Shared("shared/signals.json", kSignals).Template("Shell", R"({"name": "Shell"})").Template("T", json);
  return data;
}

struct ErrorCase {
  const char* name;
  TestData data;
  engine::DataLocation where;
  const char* problem;

  friend void PrintTo(const ErrorCase& error, std::ostream* out) { *out << error.name; }
};

class DataErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(DataErrors, StopLoadingWithOneErrorNamingThePlace) {
  TestWorld world;
  const std::vector<engine::DataError> errors = world.TryLoad(GetParam().data);
  ASSERT_EQ(errors.size(), 1u);
  const engine::DataError& error = errors.front();
  EXPECT_EQ(error.Where().file, GetParam().where.file);
  EXPECT_EQ(error.Where().object, GetParam().where.object);
  EXPECT_EQ(error.Where().component, GetParam().where.component);
  EXPECT_EQ(error.Where().field, GetParam().where.field);
  EXPECT_NE(error.Problem().find(GetParam().problem), std::string::npos) << error.what();
}

const ErrorCase kCases[] = {
    {"UnknownComponentType", WithTemplate(R"({"name": "T", "components": [{"type": "Turet"}]})"),
     {"templates/T.json", "T", "Turet", ""}, "there is no component type \"Turet\""},
    {"UnknownField", WithTemplate(R"({"name": "T", "components": [{"type": "Turret", "_sped": 1}]})"),
     {"templates/T.json", "T", "Turret", "_sped"}, "no such field in Turret"},
    {"WrongValueType", WithTemplate(R"({"name": "T", "components": [{"type": "Turret", "_speed": "fast"}]})"),
     {"templates/T.json", "T", "Turret", "_speed"}, "expected a number, got a string"},
    {"WrongValueInARecord",
     WithTemplate(R"({"name": "T", "components": [{"type": "Turret", "_limits": {"max": true}}]})"),
     {"templates/T.json", "T", "Turret", "_limits.max"}, "expected a number"},
    {"MissingSharedAsset", WithTemplate(R"({"name": "T", "components": [{"type": "Turret", "_signal": "Alrm"}]})"),
     {"templates/T.json", "T", "Turret", "_signal"}, "there is no shared asset \"Alrm\""},
    {"MissingTemplateReference",
     WithTemplate(R"({"name": "T", "components": [{"type": "Turret", "_shell": "Shel"}]})"),
     {"templates/T.json", "T", "Turret", "_shell"}, "there is no template \"Shel\""},
    {"PathToNothing",
     WithTemplate(R"({"name": "T", "components": [{"type": "Turret", "_target": "Barrel/Muzzle"}]})"),
     {"templates/T.json", "T", "Turret", "_target"}, "nothing is at \"Barrel/Muzzle\""},
    {"PathWithoutTheComponent",
     WithTemplate(R"({"name": "T", "components": [{"type": "Turret", "_gun": "."}]})"),
     {"templates/T.json", "T", "Turret", "_gun"}, "\".\" has no Gun"},
    {"UnknownMethodInAWiredCall",
     WithTemplate(R"({"name": "T", "components": [{"type": "Turret", "_onFire": [{"asset": "Alarm", "method": "Pong"}]}]})"),
     {"templates/T.json", "T", "Turret", "_onFire[0]"}, "Signal has no method \"Pong\""},
    {"InstanceOfAMissingTemplate", WithTemplate(R"({"name": "T", "children": [{"template": "Tower"}]})"),
     {"templates/T.json", "T/Tower", "", ""}, "there is no template \"Tower\""},
    {"TemplateContainingItself", WithTemplate(R"({"name": "T", "children": [{"template": "T"}]})"),
     {"templates/T.json", "T/T", "", ""}, "contains itself"},
    {"OverrideOfAMissingComponent",
     WithTemplate(R"({"name": "T", "children": [{"template": "Shell", "components": [{"type": "Gun"}]}]})"),
     {"templates/T.json", "T/Shell", "Gun", ""}, "the template has no Gun here to override"},
    {"UnknownTag", WithTemplate(R"({"name": "T", "tag": "Enemy"})"), {"templates/T.json", "T", "", "tag"},
     "there is no tag \"Enemy\""},
    {"UnknownLayer", WithTemplate(R"({"name": "T", "layer": "Ragdoll"})"), {"templates/T.json", "T", "", "layer"},
     "there is no layer \"Ragdoll\""},
    {"UnknownNodeMember", WithTemplate(R"({"name": "T", "colour": "red"})"), {"templates/T.json", "T", "", ""},
     "an object has no member \"colour\""},
    {"UnknownAssetType", TestData().Shared("shared/x.json", R"([{"name": "A", "type": "Signl"}])"),
     {"shared/x.json", "A", "", ""}, "there is no asset type \"Signl\""},
    {"ComponentTypeAsAsset", TestData().Shared("shared/x.json", R"([{"name": "A", "type": "Gun"}])"),
     {"shared/x.json", "A", "", ""}, "\"Gun\" is not a shared asset type"},
    {"DuplicateAssetName",
     TestData().Shared("shared/x.json", kSignals).Shared("shared/y.json", kSignals),
     {"shared/y.json", "Alarm", "", ""}, "two shared assets are named \"Alarm\""},
    {"AssetFieldOfTheWrongType",
     TestData().Shared("shared/x.json", R"([{"name": "A", "type": "Signal", "_count": [1]}])"),
     {"shared/x.json", "A", "", "_count"}, "expected an integer, got an array"},
    {"AssetReferringToTheWrongKindOfAsset",
     TestData()
         .Shared("shared/x.json", R"([{"name": "A", "type": "Signal", "_spawn": "A"}])"),
     {"shared/x.json", "A", "", "_spawn"}, "there is no template \"A\""},
};

INSTANTIATE_TEST_SUITE_P(Assets, DataErrors, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ErrorCase>& param) { return param.param.name; });

TEST(DataErrorsCollected, ValidationReportsEveryError) {
  TestWorld world;
  TestData data = WithTemplate(R"({"name": "T", "components": [{"type": "Turret", "_speed": "x"}]})");
  data.Shared("shared/z.json", R"([{"name": "B", "type": "Signal", "_count": false}])");
  data.Template("U", R"({"name": "U", "children": [{"template": "T"}]})");
  const auto errors = world.TryLoad(data, true);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].Where().object, "B");
  EXPECT_EQ(errors[1].Where().field, "_speed");
  EXPECT_NE(std::string(errors[2].what()).find("the template \"T\" has errors"), std::string::npos);
}

TEST(DataErrorsCollected, ASceneInTheListNeedsItsFile) {
  TestWorld world;
  TestData data;
  auto sources = data.Sources();
  sources.sceneList.push_back("Missing");
  const auto errors = world.Assets().Load(sources);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(std::string(errors[0].what()).find("scenes/Missing.json is missing"), std::string::npos);
}

TEST(DataErrorsCollected, AnUnknownSceneIndexLeavesTheLoadedSceneAlone) {
  TestWorld world;
  world.Load(TestData().Scene("Game", R"({"objects": [{"name": "Stays"}]})")).Start(0);
  world.Scenes().LoadScene(3);
  world.StepFrames(1);
  EXPECT_TRUE(world.Log().Contains("Scene 3 cannot be loaded"));
  EXPECT_EQ(world.Scenes().ActiveScene().Root(0).Name(), "Stays");
}

}  // namespace
