/*
 * Feeds small pieces of game data with known mistakes to the loader and checks that each error
 * names the right file, object, component and field. TestData gathers shared assets, templates and
 * scenes as JSON text, and TestWorld loads them. TryLoad alone stops at the first error, which the
 * table of cases relies on by expecting exactly one; with true as its second argument it goes on
 * and collects errors, which the DataErrorsCollected tests use. Those tests also fix the order in
 * which errors come out.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataTypes.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestData;
using testing_support::TestWorld;

// The one asset the templates can refer to by name. Loading it twice from two files makes the
// duplicate name case.
const char* kSignals = R"([{"name": "Alarm", "type": "Signal"}])";

// Puts the template under test, T, beside a valid signal Alarm and a valid template Shell.
// References to those two resolve, so the mistake written into T is the one that gets reported.
TestData WithTemplate(const char* json) {
  TestData data;
  data.Shared("shared/signals.json", kSignals).Template("Shell", R"({"name": "Shell"})").Template("T", json);
  return data;
}

// A template `name` whose root has a line of `levels` - 1 objects named "L" below it, the last one
// holding `leaf`.
std::string Column(const std::string& name, int levels, const std::string& leaf = "") {
  // Grows the opening and closing halves side by side and joins them around the leaf. For three
  // levels the closing half becomes "}]}]}": one brace for the innermost object, then a bracket
  // and a brace for each of the two lists around it. A leaf goes into the innermost object and so
  // adds at least one more level than `levels` says. With one level the loop does not run and the
  // root itself holds the leaf.
  std::string open = R"({"name": ")" + name + R"(")";
  std::string close = "}";
  for (int i = 1; i < levels; ++i) {
    open += R"(, "children": [{"name": "L")";
    close += "]}";
  }
  return open + (leaf.empty() ? "" : R"(, "children": [)" + leaf + "]") + close;
}

// The path an error gives for the innermost object of Column with the same arguments: "T" and 3
// give "T/L/L". Keep the two loops in step.
std::string ColumnPath(const std::string& name, int levels) {
  std::string path = name;
  for (int i = 1; i < levels; ++i) path += "/L";
  return path;
}

// Templates C0 .. C(count - 1), each holding an instance of the next.
TestData NestedTemplates(int count) {
  // The last template asks for C(count), which is never made. With 40 templates C39 refers to a
  // missing C40, so a test that expects the depth error also shows that loading stops before it
  // gets that far.
  TestData data;
  for (int i = 0; i < count; ++i) {
    const std::string name = "C" + std::to_string(i);
    data.Template(name, R"({"name": ")" + name + R"(", "children": [{"template": "C)" + std::to_string(i + 1) +
                            R"("}]})");
  }
  return data;
}

// Both required fields of Beacon are filled, with "." standing for the object itself. The template
// is valid alone, so the error in its case must come from the instance that sets _signal to null.
const char* kLamp = R"({"name": "Lamp", "components": [{"type": "Beacon", "_signal": "Alarm", "_light": "."}]})";
// Two children share a name on purpose: a plain "Wheel" is ambiguous, and the valid forms are
// "Wheel[0]" and "Wheel[1]".
const char* kAxle = R"({"name": "Axle", "children": [{"name": "Wheel"}, {"name": "Wheel"}]})";

// One mistake and where it must be reported. The problem is a part of the expected message, not
// the whole of it, while the location is compared exactly.
struct ErrorCase {
  const char* name;
  TestData data;
  engine::DataLocation where;
  const char* problem;

  // Lets GoogleTest print the case's name instead of the bytes of the struct when a test fails.
  friend void PrintTo(const ErrorCase& error, std::ostream* out) { *out << error.name; }
};

class DataErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(DataErrors, StopLoadingWithOneErrorNamingThePlace) {
  TestWorld world;
  const std::vector<engine::DataError> errors = world.TryLoad(GetParam().data);
  // Stops here on any other count, because front on an empty list is undefined. A second error
  // would mean that loading went on after the first.
  ASSERT_EQ(errors.size(), 1u);
  const engine::DataError& error = errors.front();
  // The four parts are compared separately, so a failure shows which part of the place is wrong.
  EXPECT_EQ(error.Where().file, GetParam().where.file);
  EXPECT_EQ(error.Where().object, GetParam().where.object);
  EXPECT_EQ(error.Where().component, GetParam().where.component);
  EXPECT_EQ(error.Where().field, GetParam().where.field);
  EXPECT_NE(error.Problem().find(GetParam().problem), std::string::npos) << error.what();
}

// Some cases sit right at a limit. 1e300 fits a double but not a float, and -1e39 passes the float
// limit of about 3.4e38. The tree case puts 100 levels of Tall below 40 of T, 140 against a cap of
// 128, and the error belongs to the instance in T, as Tall alone is fine. In the nesting case C0
// to C31 are 32 templates, so C32 is one too many and is reported in C31's file. Indices in paths
// count from zero: Wheel[2] is past the end when there are two.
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
    {"RequiredFieldLeftOut", WithTemplate(R"({"name": "T", "components": [{"type": "Beacon", "_light": "."}]})"),
     {"templates/T.json", "T", "Beacon", "_signal"}, "required, but left empty"},
    {"RequiredFieldSetToNull",
     WithTemplate(R"({"name": "T", "components": [{"type": "Beacon", "_signal": "Alarm", "_light": null}]})"),
     {"templates/T.json", "T", "Beacon", "_light"}, "required, but left empty"},
    {"RequiredFieldOfARecordInAList",
     WithTemplate(R"({"name": "T", "components": [{"type": "Beacon", "_signal": "Alarm", "_light": ".",
                                                   "_links": [{"weight": 2}]}]})"),
     {"templates/T.json", "T", "Beacon", "_links[0].signal"}, "required, but left empty"},
    {"RequiredFieldEmptiedByAnInstance",
     WithTemplate(R"({"name": "T", "children": [{"template": "Lamp",
                                                  "components": [{"type": "Beacon", "_signal": null}]}]})")
         .Template("Lamp", kLamp),
     {"templates/T.json", "T/Lamp", "Beacon", "_signal"}, "required, but left empty"},
    {"PathNamingSeveralSiblings",
     WithTemplate(R"({"name": "T", "components": [{"type": "Turret", "_target": "Wheel"}],
                      "children": [{"name": "Wheel"}, {"name": "Wheel"}]})"),
     {"templates/T.json", "T", "Turret", "_target"},
     "\"Wheel\" names 2 objects under \"T\": say which with \"Wheel[0]\" to \"Wheel[1]\""},
    {"PathIndexPastTheEnd",
     WithTemplate(R"({"name": "T", "components": [{"type": "Turret", "_target": "Axle/Wheel[2]"}],
                      "children": [{"template": "Axle"}]})")
         .Template("Axle", kAxle),
     {"templates/T.json", "T", "Turret", "_target"}, "there are only 2 objects named \"Wheel\" under \"Axle\""},
    {"OverridePathNamingSeveralSiblings",
     WithTemplate(R"({"name": "T", "children": [{"template": "Axle", "overrides": {"Wheel": {"active": false}}}]})")
         .Template("Axle", kAxle),
     {"templates/T.json", "T/Axle/Wheel", "", ""}, "\"Wheel\" names 2 objects under \"Axle\""},
    {"ScenePathNamingSeveralRoots",
     TestData().Scene("Game", R"({"objects": [
         {"name": "Pad"}, {"name": "Pad"}, {"name": "Gun", "components": [{"type": "Turret", "_target": "Pad"}]}]})"),
     {"scenes/Game.json", "Gun", "Turret", "_target"}, "\"Pad\" names 2 objects at the top of the scene"},
    {"NumberBeyondAFloat", WithTemplate(R"({"name": "T", "components": [{"type": "Turret", "_speed": 1e300}]})"),
     {"templates/T.json", "T", "Turret", "_speed"}, "number out of range"},
    {"VectorPartBeyondAFloat", WithTemplate(R"({"name": "T", "transform": {"position": [0, -1e39, 0]}})"),
     {"templates/T.json", "T", "", "transform.position"}, "number out of range"},
    {"WholeNumberBeyondAnInteger",
     WithTemplate(R"({"name": "T", "components": [{"type": "Turret", "_cell": [1e20, 0]}]})"),
     {"templates/T.json", "T", "Turret", "_cell"}, "integer out of range"},
    {"TreeTooDeepThroughTemplates",
     TestData().Template("Tall", Column("Tall", 100)).Template("T", Column("T", 40, R"({"template": "Tall"})")),
     {"templates/T.json", ColumnPath("T", 40) + "/Tall", "", ""},
     "objects nest more than 128 levels deep here (the template \"Tall\" has 100 levels)"},
    {"TemplatesNestingTooDeep", NestedTemplates(40), {"templates/C31.json", "C31/C32", "", ""},
     "templates nest more than 32 deep: C0 -> C1 -> C2"},
    {"AssetReferringToTheWrongKindOfAsset",
     TestData()
         .Shared("shared/x.json", R"([{"name": "A", "type": "Signal", "_spawn": "A"}])"),
     {"shared/x.json", "A", "", "_spawn"}, "there is no template \"A\""},
};

// The case's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits, or GoogleTest refuses it.
INSTANTIATE_TEST_SUITE_P(Assets, DataErrors, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ErrorCase>& param) { return param.param.name; });

TEST(DataErrorsCollected, ValidationReportsEveryError) {
  TestWorld world;
  // Three mistakes in three places: the speed in T, the count in asset B, and U, which is sound
  // itself but holds an instance of the broken T.
  TestData data = WithTemplate(R"({"name": "T", "components": [{"type": "Turret", "_speed": "x"}]})");
  data.Shared("shared/z.json", R"([{"name": "B", "type": "Signal", "_count": false}])");
  data.Template("U", R"({"name": "U", "children": [{"template": "T"}]})");
  const auto errors = world.TryLoad(data, true);
  // Shared assets are reported before templates, so B comes first although it was added after T. U
  // gets one error saying that T has errors instead of T's own error a second time. The count is
  // asserted first because the lines below index into the list.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].Where().object, "B");
  EXPECT_EQ(errors[1].Where().field, "_speed");
  EXPECT_NE(std::string(errors[2].what()).find("the template \"T\" has errors"), std::string::npos);
}

TEST(DataErrorsCollected, ValidationReportsEveryErrorOfATemplate) {
  TestWorld world;
  const auto errors = world.TryLoad(WithTemplate(R"({
      "name": "T", "colour": "red",
      "components": [{"type": "Turet"}, {"type": "Turret", "_speed": "x", "_limits": {"min": true, "max": "y"}}],
      "children": [{"name": "Arm", "tag": "Enemy", "components": [{"type": "Beacon", "_light": "."}]}]
    })"),
                                    true);
  // The order shows two passes over a template. The first walks the whole tree for members,
  // component types and tags, so the tag of T/Arm comes before the fields of the Turret on T. The
  // second reads the component fields, from the root down, and reports min and max of the same
  // record separately. The unknown type Turet gives one error and does not keep its neighbour
  // Turret from being checked.
  const std::vector<engine::DataLocation> expected = {
      {"templates/T.json", "T", "", ""},
      {"templates/T.json", "T", "Turet", ""},
      {"templates/T.json", "T/Arm", "", "tag"},
      {"templates/T.json", "T", "Turret", "_speed"},
      {"templates/T.json", "T", "Turret", "_limits.min"},
      {"templates/T.json", "T", "Turret", "_limits.max"},
      {"templates/T.json", "T/Arm", "Beacon", "_signal"}};
  // Has to hold before the loop, which uses the same index for both lists.
  ASSERT_EQ(errors.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Compares the described places as text, which covers file, object, component and field in one
    // check and reads well when it fails.
    EXPECT_EQ(errors[i].Where().Describe(), expected[i].Describe()) << errors[i].what();
  }
}

TEST(DataErrorsCollected, ALongChainOfNestedTemplatesStopsAtTheCap) {
  TestWorld world;
  // Far past the cap of 32, and in collecting mode, where the loader would otherwise go on after
  // an error. How many errors come back is left open; what matters is that the first one is the
  // nesting cap.
  const auto errors = world.TryLoad(NestedTemplates(3000), true);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().Problem().find("templates nest more than 32 deep"), std::string::npos)
      << errors.front().what();
}

TEST(DataErrorsCollected, ASceneInTheListNeedsItsFile) {
  TestWorld world;
  TestData data;
  // Takes the sources out of the test data so that the scene list can name a scene for which no
  // file was added. Load is then called on the assets directly, since TryLoad takes the test data
  // itself.
  auto sources = data.Sources();
  sources.sceneList.push_back("Missing");
  const auto errors = world.Assets().Load(sources);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(std::string(errors[0].what()).find("scenes/Missing.json is missing"), std::string::npos);
}

TEST(DataErrorsCollected, AnUnknownSceneIndexLeavesTheLoadedSceneAlone) {
  TestWorld world;
  // The data has one scene, so 0 is its only valid index and 3 lies past the end.
  world.Load(TestData().Scene("Game", R"({"objects": [{"name": "Stays"}]})")).Start(0);
  world.Scenes().LoadScene(3);
  // Gives the request a frame to take effect, so the check below would notice if the loaded scene
  // had been dropped.
  world.StepFrames(1);
  // A bad index while the game runs ends up in the log and the game carries on, unlike the data
  // errors above, which come back from loading.
  EXPECT_TRUE(world.Log().Contains("Scene 3 cannot be loaded"));
  EXPECT_EQ(world.Scenes().ActiveScene().Root(0).Name(), "Stays");
}

}  // namespace
