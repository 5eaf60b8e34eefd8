// The game's components and assets refuse data that leaves out wiring they cannot work without:
// each such gap is a load error naming the place, where it used to pass --validate and then do
// nothing or crash at start-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Schema.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestData;
using testing_support::TestWorld;

// Complete assets that the cases refer to by name. They must load without a gap of their own,
// since a second error would break the count in every case. The empty `systemsToHandle` list is
// accepted: a list without entries is not missing wiring.
const char* kChannels = R"([
    {"name": "Go", "type": "SimpleEvent"}, {"name": "Arrived", "type": "BoolEvent"},
    {"name": "Level", "type": "IntVariable"}, {"name": "Muted", "type": "BoolVariable"},
    {"name": "Keys", "type": "EncryptionSecrets", "key": "865302895e47744a1afdc027a2ed6445f3f12a2d36da3fb625edecedff5500c9",
     "vector": "e076d372bcb1133376c094dcddf2f2fd"},
    {"name": "Sequence", "type": "SystemsHandlingSequence", "systemsToHandle": []},
    {"name": "Runner", "type": "SystemsHandler", "_sequence": "Sequence"}])";

// One gap in the data and the place its error has to name. A case leaves out a single required
// field and fills in the others it needs, because the test accepts exactly one error.
struct WiringCase {
  const char* name;
  const char* assets;      // a shared file beside the channels
  // With nullptr no scene is added, and the gap lies in the assets alone.
  const char* components;  // the components of the scene's one object, or nullptr
  // File, then asset or object, then component type, then field. The component is an empty string
  // when the gap is in an asset.
  engine::DataLocation where;

  // GoogleTest finds this function by argument lookup and prints the case's name instead of the
  // raw bytes of the struct.
  friend void PrintTo(const WiringCase& wiring, std::ostream* out) { *out << wiring.name; }
};

class RequiredWiring : public testing::TestWithParam<WiringCase> {};

// Loads the shared channels together with the case's own data and expects a single error, with the
// right place and the fixed wording.
TEST_P(RequiredWiring, IsALoadErrorNamingThePlace) {
  const WiringCase& wiring = GetParam();
  TestData data;
  data.Shared("shared/a.json", kChannels).Shared("shared/b.json", wiring.assets);
  if (wiring.components != nullptr) {
    // The one object is called Panel, which is both the name expected in the error's place and the
    // target that `_content` can refer to.
    data.Scene("Game", std::string(R"({"objects": [{"name": "Panel", "components": )") + wiring.components + "}]}");
  }
  TestWorld world;
  const std::vector<engine::DataError> errors = world.TryLoad(data, true);
  // An assertion rather than an expectation, because the lines below read errors[0]. The message
  // handles the empty list separately, since back() needs at least one element.
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors.back().what());
  // Compared as text, so a failure prints both places in readable form.
  EXPECT_EQ(errors[0].Where().Describe(), wiring.where.Describe());
  EXPECT_EQ(errors[0].Problem(), "required, but left empty");
}

// The cases cover assets first, then components. Two of them show finer rules: a gap inside a list
// entry is named with its index, as in systemsToHandle[0].system, and a field written as null
// counts as left empty just like one that is absent.
const WiringCase kCases[] = {
    {"SystemsHandlerWithoutItsSequence",
     R"([{"name": "H", "type": "SystemsHandler"}])",
     nullptr,
     {"shared/b.json", "H", "", "_sequence"}},
    {"SequenceEntryWithoutItsSystem",
     R"([{"name": "S", "type": "SystemsHandlingSequence", "systemsToHandle": [{"dependentSystems": []}]}])",
     nullptr,
     {"shared/b.json", "S", "", "systemsToHandle[0].system"}},
    {"LevelHandlerWithoutItsSystems",
     R"([{"name": "L", "type": "LevelHandler", "_whenToHandle": "Go", "_onContinue": "Go", "_onRestart": "Go",
          "_currentLevel": "Level", "_sequence": "Sequence"}])",
     nullptr,
     {"shared/b.json", "L", "", "_systems"}},
    {"StorageHandlerWithoutItsTrigger",
     R"([{"name": "H", "type": "StorageHandler", "_storageSystem": "Runner"}])",
     nullptr,
     {"shared/b.json", "H", "", "_whenToHandle"}},
    {"StorageSystemWithoutItsKeys",
     R"([{"name": "Store", "type": "StorageSystem", "fileName": "data.pv"}])",
     nullptr,
     {"shared/b.json", "Store", "", "_encryption"}},
    {"AudioSystemWithoutItsSourceTemplate",
     R"([{"name": "Sound", "type": "AudioSystem"}])",
     nullptr,
     {"shared/b.json", "Sound", "", "audioSourceTemplate"}},
    {"ActivateOnEventWithoutItsChannel",
     "[]",
     R"([{"type": "ActivateOnEvent", "_content": "Panel"}])",
     {"scenes/Game.json", "Panel", "ActivateOnEvent", "_event"}},
    {"DeactivateOnEventWithoutItsContent",
     "[]",
     R"([{"type": "DeactivateOnEvent", "_event": "Go"}])",
     {"scenes/Game.json", "Panel", "DeactivateOnEvent", "_content"}},
    {"TriggerWithoutItsTag",
     "[]",
     R"([{"type": "BoolEventTrigger", "_event": "Arrived", "_value": true}])",
     {"scenes/Game.json", "Panel", "BoolEventTrigger", "_tag"}},
    {"TriggerWithoutItsChannel",
     "[]",
     R"([{"type": "SimpleEventTrigger", "_tag": "Player", "_event": null}])",
     {"scenes/Game.json", "Panel", "SimpleEventTrigger", "_event"}},
    {"StartTriggerWithoutItsChannel",
     "[]",
     R"([{"type": "TriggerSimpleEventOnStart"}])",
     {"scenes/Game.json", "Panel", "TriggerSimpleEventOnStart", "_event"}},
    {"MuteWithoutItsVariable",
     "[]",
     R"([{"type": "AudioSource"}, {"type": "AudioSourceMute"}])",
     {"scenes/Game.json", "Panel", "AudioSourceMute", "_muted"}},
};

// Names each test after its case. GoogleTest wants these names unique and made of letters and
// digits, so a new case needs such a name too.
INSTANTIATE_TEST_SUITE_P(Game, RequiredWiring, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WiringCase>& param) { return param.param.name; });

// Compares the whole field list, so an added, reordered or no longer required field fails here as
// well.
TEST(RequiredWiringSchema, TheSchemaSaysWhatIsRequired) {
  const engine::Json schema = engine::BuildSchema();
  for (const engine::Json& type : schema["types"]) {
    if (type["name"] != "ActivationOnEvent") continue;
    EXPECT_EQ(type["fields"], engine::Json::parse(R"([
        {"name": "_event", "type": {"asset": "SimpleEvent"}, "required": true},
        {"name": "_content", "type": {"path": "scene object"}, "required": true}])"));
    // Leaves at the first match; running off the end of the loop means the type was not found, and
    // that fails instead of passing unnoticed.
    return;
  }
  ADD_FAILURE() << "the schema has no ActivationOnEvent";
}

}  // namespace
