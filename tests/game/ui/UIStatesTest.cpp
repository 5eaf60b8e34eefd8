// The UI state machine: request sequences through screens and pop-ups with the memory, the lock
// and the previous state; sub-states and their registrations; the state buttons.

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/AssetReferencer.h"
#include "game/ui/UIState.h"
#include "game/ui/UISubBehaviour.h"
#include "game/ui/UISubState.h"
#include "game/ui/UISystem.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::UI::UIState;
using Brenvik::Systems::UI::UISubBehaviour;
using Brenvik::Systems::UI::UISubState;
using Brenvik::Systems::UI::UISystem;
using testing_support::TestData;
using testing_support::TestWorld;

// Two pop-ups are needed so that one can open over the other. The sub-states belong to the same
// system but are changed separately from the states.
constexpr const char* kStates = R"([
    {"name": "UI", "type": "UISystem"},
    {"name": "Home", "type": "UIState", "_system": "UI"},
    {"name": "Shop", "type": "UIState", "_system": "UI"},
    {"name": "Popup", "type": "UIState", "_system": "UI", "isPopUp": true},
    {"name": "Popup2", "type": "UIState", "_system": "UI", "isPopUp": true},
    {"name": "Tabs", "type": "UISubState", "_system": "UI"},
    {"name": "Stats", "type": "UISubState", "_system": "UI"}])";

class UIStates : public ::testing::Test {
 protected:
  // The default scene is empty, so no part registers with a sub-state; a derived fixture passes
  // its own objects here.
  explicit UIStates(const char* scene = R"({"objects": []})") {
    world_.Load(TestData().Shared("shared/ui.json", kStates).Scene("Game", scene)).Start(0);
    system_ = world_.Assets().Find<UISystem>("UI");
    // Added after the scene has started, so the record holds only what the test's own requests
    // announce.
    system_->onStateChanged.Add(UISystemHandler());
  }

  // The handler reads the state's name without a null check, so it relies on the system not
  // announcing a null state. Reset clears the current state without adding an entry to the record.
  engine::Callback<UIState*> UISystemHandler() {
    return engine::Callback<UIState*>::Function([this](UIState* state) { announced_.push_back(state->Name()); });
  }

  UIState* State(const std::string& name) { return name.empty() ? nullptr : world_.Assets().Find<UIState>(name); }
  UISubState* SubState(const std::string& name) { return world_.Assets().Find<UISubState>(name); }
  // Turns "no state" into an empty string, which lets the tables of expected results write "" for
  // it.
  static std::string NameOf(const UIState* state) { return state != nullptr ? state->Name() : ""; }

  // "Home" requests a state; "lock Home" and "unlock" set the lock; "prev" reopens the previous
  // state; "reset" resets the system.
  void Run(const std::vector<std::string>& requests) {
    // Requests run strictly in order on the same system. A word that is none of the commands is
    // taken as a state's name, so a test state could not be called "prev", "unlock" or "reset".
    for (const std::string& request : requests) {
      if (request == "prev") {
        system_->OpenPrevState();
      } else if (request == "unlock") {
        // Null stands for no lock, after which requests for other states are admitted again.
        system_->LockStateFor(nullptr);
      } else if (request.starts_with("lock ")) {
        // Skips the five characters of "lock ", so "lock Home" looks up "Home".
        system_->LockStateFor(State(request.substr(5)));
      } else if (request == "reset") {
        system_->Reset();
      } else {
        State(request)->Activate();
      }
    }
  }

  TestWorld world_;
  // Points at an asset held by world_ and is valid only as long as that world lives.
  UISystem* system_ = nullptr;
  std::vector<std::string> announced_;
};

// A request sequence and what must hold after it: the current, memorized and previous state by
// name, and the announcements in order. A refused request shows up as a missing entry in that last
// list.
struct RequestCase {
  const char* what;
  std::vector<std::string> requests;
  const char* current;
  const char* memorized;
  const char* previous;
  std::vector<std::string> announced;

  // GoogleTest finds this by argument lookup and prints the description in failure messages
  // instead of the raw bytes of the struct.
  friend void PrintTo(const RequestCase& c, std::ostream* out) { *out << c.what; }
};

// "a pop-up over a screen" → "APopUpOverAScreen".
std::string CaseName(const ::testing::TestParamInfo<RequestCase>& param) {
  // GoogleTest accepts only letters, digits and underscores in these names and requires them to be
  // unique, so two descriptions must differ in more than case after a space or punctuation.
  std::string name;
  bool capital = true;
  for (const char c : std::string_view(param.param.what)) {
    // The cast matters because passing a negative char to isalnum or toupper is undefined.
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      capital = true;
      continue;
    }
    name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    capital = false;
  }
  return name;
}

// The fixture is built anew for each row, so a lock or memory left by one sequence cannot reach
// the next.
class UIStateRequests : public UIStates, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(UIStateRequests, EndInTheExpectedStates) {
  const RequestCase& c = GetParam();
  Run(c.requests);
  EXPECT_EQ(NameOf(system_->CurrentState()), c.current);
  EXPECT_EQ(NameOf(system_->MemorizedState()), c.memorized);
  EXPECT_EQ(NameOf(system_->PrevState()), c.previous);
  EXPECT_EQ(announced_, c.announced);
}

// A pop-up memorizes the state it covers, and a screen request made while a memory is held opens
// the memorized state instead. Memory and previous state change before the lock is asked. In Home,
// lock Shop, Popup, Shop, the pop-up is refused but memorizes Home; Shop then uses up that memory
// and turns into a request for Home, which the lock refuses too. Home thus stays current, the
// memory ends empty and only the first Home is announced.
INSTANTIATE_TEST_SUITE_P(
    Sequences, UIStateRequests,
    ::testing::Values(
        RequestCase{"a pop-up over a screen remembers the screen",
                    {"Home", "Popup"},
                    "Popup",
                    "Home",
                    "Home",
                    {"Home", "Popup"}},
        RequestCase{"any screen request under a pop-up returns to the screen it covers",
                    {"Home", "Popup", "Shop"},
                    "Home",
                    "",
                    "Popup",
                    {"Home", "Popup", "Home"}},
        RequestCase{"a pop-up over a pop-up remembers the first one",
                    {"Home", "Popup", "Popup2"},
                    "Popup2",
                    "Popup",
                    "Popup",
                    {"Home", "Popup", "Popup2"}},
        RequestCase{"a screen request then returns to the first pop-up, remembering the second",
                    {"Home", "Popup", "Popup2", "Shop"},
                    "Popup",
                    "Popup2",
                    "Popup2",
                    {"Home", "Popup", "Popup2", "Popup"}},
        RequestCase{"the lock refuses another state; the previous state still moves",
                    {"Home", "lock Home", "Shop"},
                    "Home",
                    "",
                    "Home",
                    {"Home"}},
        RequestCase{
            "the lock admits its own state", {"Home", "lock Shop", "Shop"}, "Shop", "", "Home", {"Home", "Shop"}},
        RequestCase{"a request refused by the lock still takes the memory",
                    {"Home", "lock Shop", "Popup", "Shop"},
                    "Home",
                    "",
                    "Home",
                    {"Home"}},
        RequestCase{
            "a refused pop-up still remembers", {"Home", "lock Home", "Popup"}, "Home", "Home", "Home", {"Home"}},
        RequestCase{"after unlocking every state goes through",
                    {"Home", "lock Home", "Shop", "unlock", "Shop"},
                    "Shop",
                    "",
                    "Home",
                    {"Home", "Shop"}},
        RequestCase{"OpenPrevState at start does nothing", {"prev"}, "", "", "", {}},
        RequestCase{"OpenPrevState goes back", {"Home", "Shop", "prev"}, "Home", "", "Shop", {"Home", "Shop", "Home"}},
        RequestCase{"a second request of the current screen announces it and keeps the previous state",
                    {"Home", "Shop", "Shop", "prev"},
                    "Home",
                    "",
                    "Shop",
                    {"Home", "Shop", "Shop", "Home"}},
        RequestCase{"a second request of the current pop-up keeps what it covers",
                    {"Home", "Popup", "Popup", "Shop"},
                    "Home",
                    "",
                    "Popup",
                    {"Home", "Popup", "Popup", "Home"}},
        RequestCase{"reset clears the current state and the memory, not the previous state",
                    {"Home", "Popup", "reset"},
                    "",
                    "",
                    "Home",
                    {"Home", "Popup"}}),
    CaseName);

// The log text is the state's name followed by its full type name in brackets, not the bare name.
TEST_F(UIStates, EachRequestIsLoggedWithTheStateAsText) {
  Run({"Home"});
  EXPECT_TRUE(world_.Log().Contains(": Activating state: Home (Brenvik.Systems.UI.UIState)"));
}

// With nothing registered the index is the largest int, so in a comparison for the lowest index an
// empty sub-state never comes before one with a registered part.
TEST_F(UIStates, AnEmptySubStateIsInactiveWithTheLargestIndex) {
  EXPECT_FALSE(SubState("Tabs")->Active());
  EXPECT_EQ(SubState("Tabs")->FirstActiveIndex(), std::numeric_limits<int>::max());
}

class UISubStates : public UIStates {
 protected:
  // Two tabs (sibling indices 1 and 2 after a spacer) and a stats panel whose hidden content holds
  // a nested part shown in both sub-states; an asset referencer lists the sub-states.
  UISubStates()
      : UIStates(R"({"objects": [{"name": "Screen", "children": [
          {"name": "Spacer"},
          {"name": "Tab A", "components": [{"type": "UISubBehaviour", "content": "Screen/Tab A/Body",
                                            "activeSubStates": ["Tabs"]}],
           "children": [{"name": "Body"}]},
          {"name": "Tab B", "components": [{"type": "UISubBehaviour", "content": "Screen/Tab B/Body",
                                            "activeSubStates": ["Tabs"]}],
           "children": [{"name": "Body"}]},
          {"name": "Stats", "components": [{"type": "UISubBehaviour", "content": "Screen/Stats/Body",
                                            "activeSubStates": ["Stats"]}],
           "children": [{"name": "Body", "active": false, "children": [
             {"name": "Nested", "components": [{"type": "UISubBehaviour", "content": "Screen/Stats/Body/Nested/Body",
                                                "activeSubStates": ["Stats", "Tabs"]}],
              "children": [{"name": "Body"}]}]}]}]},
          {"name": "Assets", "components": [{"type": "AssetReferencer", "sharedAssets": ["Tabs", "Stats", "Home"]}]}]})") {
  }

  // Paths start below the root "Screen", unlike the "content" paths in the scene data, which
  // include it. A path that does not exist is dereferenced as null, so tests must pass existing
  // ones.
  engine::SceneObject& Find(std::string_view path) {
    return world_.Scenes().ActiveScene().Root(0).GetTransform().Find(path)->Owner();
  }
  UISubBehaviour& Behaviour(std::string_view path) { return *Find(path).GetComponent<UISubBehaviour>(); }
};

TEST_F(UISubStates, RegisteredBehavioursKeepTheirSiblingIndexFromRegistration) {
  EXPECT_TRUE(SubState("Tabs")->Active());
  // Tab A and Tab B register as 1 and 2. The nested part also lists "Tabs", but its parent is
  // hidden, so it has not registered yet.
  EXPECT_EQ(SubState("Tabs")->FirstActiveIndex(), 1);
  Find("Tab A").SetActive(false);
  EXPECT_EQ(SubState("Tabs")->FirstActiveIndex(), 2);
  // Moving Tab A to the end while it is disabled makes the real order Spacer, Tab B, Stats, Tab A.
  // Tab B now sits at 1 but keeps the 2 it registered with, and Tab A comes back with 3, so the
  // lowest is 2. Reading live positions would give 1.
  Find("Tab A").GetTransform().SetSiblingIndex(3);
  Find("Tab A").SetActive(true);
  SubState("Tabs")->Register(&Behaviour("Tab A"));
  EXPECT_EQ(SubState("Tabs")->FirstActiveIndex(), 2) << "Tab A registered again at its new place; a second "
                                                        "registration is ignored";
  // Drops the registrations even though both tabs are still enabled.
  SubState("Tabs")->Reset();
  EXPECT_FALSE(SubState("Tabs")->Active());
}

TEST_F(UISubStates, AnnouncementsThatEnableOrDisableOtherPartsDoNotDisturbTheRound) {
  // Showing the body of "Stats" enables the nested part, which registers with both sub-states
  // while the announcement is still going round. The round therefore has to cope with its lists
  // growing under it.
  system_->ChangeSubstate(SubState("Stats"));
  EXPECT_EQ(system_->CurrentSubState(), SubState("Stats"));
  EXPECT_TRUE(Find("Stats/Body").ActiveSelf());
  EXPECT_FALSE(Find("Tab A/Body").ActiveSelf());
  EXPECT_FALSE(Find("Tab B/Body").ActiveSelf());
  EXPECT_TRUE(Behaviour("Stats").IsOpen());
  EXPECT_TRUE(Behaviour("Stats/Body/Nested").IsActiveAndEnabled()) << "enabled, and registered, during the round";

  // The opposite case: a list shrinks during the round, and both tabs must still be reached and
  // opened.
  system_->ChangeSubstate(SubState("Tabs"));
  EXPECT_TRUE(Find("Tab A/Body").ActiveSelf());
  EXPECT_TRUE(Find("Tab B/Body").ActiveSelf());
  EXPECT_FALSE(Find("Stats/Body").ActiveSelf()) << "hiding it unregisters the nested part during the round";
  EXPECT_FALSE(Behaviour("Stats").IsOpen());
  EXPECT_TRUE(Behaviour("Tab A").IsOpen());
}

TEST_F(UISubStates, InitializeKeepsLiveRegistrationsAndAnnouncementsSkipGoneOnes) {
  // Tab A lists only "Tabs", so disabling it gives back that registration and leaves this one
  // behind, pointing at an object that is about to go.
  SubState("Stats")->Register(&Behaviour("Tab A"));  // a registration that no disabling takes back
  engine::Destroy(&Find("Tab A"));
  // The destruction is carried out by the frame, so the step has to come before the checks.
  world_.StepFrames(1);

  // Comes after the parts have enabled themselves, so clearing the sub-states here would lose
  // registrations that nobody would make again.
  system_->Initialize();
  EXPECT_TRUE(system_->IsInitialized());
  EXPECT_TRUE(SubState("Tabs")->Active()) << "parts enabled before the system came up stay registered";
  // Tab B's index from its registration, although it moved up to place 1 when Tab A went.
  EXPECT_EQ(SubState("Tabs")->FirstActiveIndex(), 2);

  SubState("Tabs")->Register(&Behaviour("Tab B"));
  // This round meets the registration of the destroyed Tab A and must pass over it, still opening
  // "Stats" and closing Tab B.
  system_->ChangeSubstate(SubState("Stats"));
  EXPECT_TRUE(Find("Stats/Body").ActiveSelf());
  EXPECT_FALSE(Find("Tab B/Body").ActiveSelf());
}

}  // namespace
