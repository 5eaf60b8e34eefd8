// The generic pop-up: opened by its channel or in code with any number of buttons, opened again
// while open, closed, and closed before it was ever opened.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/ui/PopupEvent.h"
#include "game/ui/PopupEventInvoker.h"
#include "game/ui/UIBehaviour_Generic.h"
#include "tests/game/ui/UiScreens.h"

namespace {

using Brenvik::Systems::UI::UIBehaviour_Generic;
using GenericButton = UIBehaviour_Generic::GenericButton;
using ui_screens::ScreenJson;
using ui_screens::ScreenWorld;

// The leading comma continues a list of children that is already begun. The inactive "Button" is
// the template for the pop-up's buttons and stays child 0 of its row. The invoker's two buttons
// carry wired calls instead of code: "Claim" sets "Flag" to true, "Later" raises the close
// channel.
const std::string kPopupContent = R"(,
    {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Buttons", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]},
                                       {"type": "HorizontalLayoutGroup"}],
     "children": [{"name": "Button", "active": false,
                   "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
                   "children": [{"name": "Label", "components": [{"type": "RectTransform"},
                                                                  {"type": "Text", "text": "?"}]}]}]},
    {"name": "Invoker", "components": [{"type": "PopupEventInvoker", "_event": "PopupEvent", "_title": "Reward",
        "_description": "A crate is waiting.", "_buttons": [
          {"text": "Claim", "onClick": [{"asset": "Flag", "method": "SetValue", "arg": true}]},
          {"text": "Later", "onClick": [{"asset": "PopupCloseEvent", "method": "Invoke"}]}]}]})";

// Continues the behaviour's own JSON object, hence the leading comma. References here start at the
// root, while paths given to screens_.Object() start below the canvas:
// "Canvas/Popup/Content/Title" here is "Popup/Content/Title" in the tests.
const std::string kGeneric = R"(, "_popupEvent": "PopupEvent", "_popupCloseEvent": "PopupCloseEvent",
    "_system": "UI", "_state": "Popup", "_title": "Canvas/Popup/Content/Title",
    "_description": "Canvas/Popup/Content/Text", "_button": "Canvas/Popup/Content/Buttons/Button")";

class GenericPopup : public ::testing::Test {
 protected:
  GenericPopup()
      : screens_(ScreenJson({.name = "Home"}) + "," +
                 ScreenJson({.name = "Popup",
                             .transition = "FromBottom",
                             .states = R"(["Popup"])",
                             .content = kPopupContent,
                             .behaviour = "UIBehaviour_Generic",
                             .settings = kGeneric})) {
    // Gives the pop-up a state to cover, so that closing it has somewhere to return to.
    screens_.State("Home").Activate();
  }

  UIBehaviour_Generic& Popup() { return *screens_.Object("Popup").GetComponent<UIBehaviour_Generic>(); }
  std::string Text(std::string_view path) { return screens_.Object(path).GetComponent<engine::ui::Text>()->GetText(); }
  // The labels of the live, active button copies beside the template, in order.
  std::vector<std::string> Buttons() {
    std::vector<std::string> labels;
    const engine::SceneObject& row = screens_.Object("Popup/Content/Buttons");
    // Starts at 1 because child 0 is the template. Inactive children are skipped, since a
    // discarded copy may still hang in the row until a frame has been stepped; the tests therefore
    // step once before they check ChildCount().
    for (std::size_t i = 1; i < row.ChildCount(); ++i) {
      const engine::SceneObject& copy = row.Child(i);
      if (copy.ActiveSelf()) labels.push_back(copy.GetComponentInChildren<engine::ui::Text>()->GetText());
    }
    return labels;
  }
  // Index 0 is the first copy, which is child 1. Unlike Buttons(), this counts inactive copies
  // too, so after a second Open() without a frame between, an index may not match the visible
  // labels. It invokes onClick directly, so no pointer, hit area or raycast takes part.
  void Click(std::size_t index) {
    screens_.Object("Popup/Content/Buttons").Child(index + 1).GetComponent<engine::ui::Button>()->onClick.Invoke();
  }
  Brenvik::Systems::UI::UIState* Current() { return screens_.System().CurrentState(); }

  ScreenWorld screens_;
};

TEST_F(GenericPopup, OpensOverTheCurrentScreenWithItsButtonsAndClosesBackToIt) {
  // The "Retry" callback holds a reference to this vector, so it has to outlive the clicks below.
  std::vector<std::string> clicked;
  Popup().Open("Level failed", "Try again?",
               {GenericButton("Retry", [&] { clicked.push_back("Retry"); }), GenericButton("Home", nullptr)});
  EXPECT_EQ(Text("Popup/Content/Title"), "Level failed");
  EXPECT_EQ(Text("Popup/Content/Text"), "Try again?");
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"Retry", "Home"}));
  // The pop-up's state is the current one while the screen of the covered state remains open.
  EXPECT_EQ(Current(), &screens_.State("Popup"));
  EXPECT_TRUE(screens_.ScreenAt("Home").IsOpen());
  EXPECT_TRUE(Popup().IsOpen());

  Click(0);
  // "Home" was given nullptr for its callback, so this click must do nothing, and the list still
  // holds "Retry" alone.
  Click(1);
  EXPECT_EQ(clicked, std::vector<std::string>{"Retry"});
  EXPECT_TRUE(Popup().IsOpen()) << "a click does not close the pop-up";

  // The request for "Shop" does not end in "Shop": the state found at the end is "Home", which the
  // pop-up covered. Close() must leave that state in place and clear the buttons.
  screens_.State("Shop").Activate();  // applied meanwhile: the screen below comes back
  Popup().Close();
  // Removed copies need a frame to leave the hierarchy, and ChildCount() below counts inactive
  // children too.
  screens_.Step(1);
  EXPECT_EQ(Current(), &screens_.State("Home"));
  EXPECT_FALSE(Popup().IsOpen());
  EXPECT_TRUE(Buttons().empty());
  EXPECT_EQ(screens_.Object("Popup/Content/Buttons").ChildCount(), 1u) << "only the template is left";
  EXPECT_EQ(Popup().ButtonCount(), 0u);
}

TEST_F(GenericPopup, OpenedAgainWhileOpenReplacesItsButtonsAndStillCloses) {
  Popup().Open("First", "", {GenericButton("A", nullptr), GenericButton("B", nullptr)});
  Popup().Open("Second", "", {GenericButton("C", nullptr)});
  // Checked without stepping a frame, so "A" and "B" must be gone or inactive as soon as the
  // second Open() returns.
  EXPECT_EQ(Buttons(), std::vector<std::string>{"C"}) << "no pile-up";
  EXPECT_EQ(Text("Popup/Content/Title"), "Second");
  // At the second Open() the current state is already "Popup". Memorizing it afresh would make
  // Close() return to the pop-up itself, so the memorized state must still be "Home".
  EXPECT_EQ(screens_.System().MemorizedState(), &screens_.State("Home"));

  Popup().Close();
  EXPECT_EQ(Current(), &screens_.State("Home")) << "back to the state it first covered";
  EXPECT_FALSE(Popup().IsOpen());
  screens_.Step(1);
  EXPECT_EQ(screens_.Object("Popup/Content/Buttons").ChildCount(), 1u);
}

TEST_F(GenericPopup, CloseBeforeOpenChangesNothing) {
  screens_.State("Shop").Activate();
  int announcements = 0;
  // Added after "Shop" became active, so that activation is not counted, whereas a change or a
  // repeated announcement caused by Close() would be.
  screens_.System().onStateChanged.Add(
      engine::Callback<Brenvik::Systems::UI::UIState*>::Function([&](auto*) { ++announcements; }));
  Popup().Close();
  screens_.Step(1);
  EXPECT_EQ(announcements, 0);
  EXPECT_EQ(Current(), &screens_.State("Shop"));
  // Clearing the row must spare child 0: without the template there would be nothing to copy for
  // the next Open(), and an active one would show as an extra button.
  EXPECT_EQ(screens_.Object("Popup/Content/Buttons").ChildCount(), 1u) << "the template stays";
  EXPECT_FALSE(screens_.Object("Popup/Content/Buttons/Button").ActiveSelf());
}

TEST_F(GenericPopup, TheChannelsOpenAndCloseItAndDataButtonsRunTheirWiredCalls) {
  // Raises the "PopupEvent" channel with the title, text and buttons from the invoker's JSON; the
  // pop-up is reached only through its "_popupEvent" setting, not by a direct call.
  screens_.Object("Popup/Content/Invoker").GetComponent<Brenvik::Systems::UI::PopupEventInvoker>()->InvokeEvent();
  EXPECT_EQ(Text("Popup/Content/Title"), "Reward");
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"Claim", "Later"}));
  // Runs the wired call of "Claim", SetValue with the argument true on the asset "Flag".
  Click(0);
  EXPECT_TRUE(screens_.Asset<Brenvik::Systems::Core::ReactiveVariables::BoolVariable>("Flag").Value());
  Click(1);  // raises the close channel
  EXPECT_EQ(Current(), &screens_.State("Home"));
  EXPECT_FALSE(Popup().IsOpen());
}

TEST_F(GenericPopup, TheSampleOpensWithACloseButton) {
  // The samples bring their own texts, and the expected titles must match them letter for letter.
  // The button of the short one closes the pop-up, unlike the plain buttons above, and the long
  // one then shows that it opens again after a close.
  Popup().TestShort();
  EXPECT_EQ(Text("Popup/Content/Title"), "Title srt");
  EXPECT_EQ(Buttons(), std::vector<std::string>{"Close"});
  Click(0);
  EXPECT_FALSE(Popup().IsOpen());
  Popup().TestLong();
  EXPECT_EQ(Text("Popup/Content/Title"), "Title 1 long");
}

}  // namespace
