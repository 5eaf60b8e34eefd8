// The UI sandbox's screens drawn offscreen after its tour has clicked through them for four
// seconds: the missions screen open, the reward pop-up over it with its dimmer, and floating
// messages on their way up, each found where the scene's own layout puts it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/RenderModule.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Message.h"
#include "game/ui/ScriptedClicks.h"
#include "game/ui/UIBehaviour.h"
#include "game/ui/UIState.h"
#include "game/ui/UISystem.h"
#include "support/TestWorld.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Vec2;

constexpr int kSandboxScene = 2;
// Four seconds at 60 frames a second.
constexpr int kTourFrames = 240;

float Distance(const Color& a, const Color& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The tour runs once for every test of the suite.
class UiSandboxScreens : public ::testing::Test {
 protected:
  // The tests share this world and picture and only read them; one that stepped or changed the
  // world would alter what the later tests see.
  static void SetUpTestSuite() {
    world_ = new testing_support::TestWorld(1, {.headless = true, .offscreenRendering = true});
    // Data errors are reported as failures, but the setup carries on, so one run shows them all.
    for (const engine::DataError& error : world_->Assets().Load(IRONCOURSE_SHIPPED_ASSETS))
      ADD_FAILURE() << error.what();
    world_->Start(kSandboxScene);
    world_->StepFrames(kTourFrames - 1);
    engine::RenderModule& render = *world_->World().Module<engine::RenderModule>();
    // The request has to precede the frame that is to be captured. After 239 frames the last step
    // draws the 240th, so picture and scene show the same moment.
    render.RequestCapture();
    world_->StepFrames(1);
    picture_ = new std::optional<Image>(render.TakeCapture());
  }
  static void TearDownTestSuite() {
    delete picture_;
    delete world_;
  }

  // Fails each test before its body runs, because reading a pixel from an empty picture would be
  // undefined.
  void SetUp() override { ASSERT_TRUE(picture_->has_value()) << "no picture was captured"; }

  static engine::SceneObject& Object(std::string_view path) {
    // Without a slash, find returns npos and substr yields the whole path, so a lone root name
    // works as well. "Screens Canvas/Missions" splits into the root "Screens Canvas" and
    // "Missions", with the slash itself skipped.
    const std::string_view rootName = path.substr(0, path.find('/'));
    for (engine::SceneObject* root : world_->Scenes().ActiveScene().Roots()) {
      if (root->Name() != rootName) continue;
      if (rootName == path) return *root;
      if (engine::Transform* found = root->GetTransform().Find(path.substr(rootName.size() + 1))) return found->Owner();
    }
    // Throwing makes a renamed or removed object fail with its path instead of a null access.
    throw std::runtime_error("the sandbox has no " + std::string(path));
  }
  static const engine::ui::RectTransform& Rect(std::string_view path) {
    return *Object(path).GetComponent<engine::ui::RectTransform>();
  }
  // World positions are used directly as pixel positions, with fractions cut off, so the point
  // must lie within the picture.
  static Color At(const Vec2& point) {
    return (*picture_)->Pixel(static_cast<int>(point.x), static_cast<int>(point.y));
  }
  // A point `inset` pixels in from a rectangle's lower-left corner.
  static Vec2 Inside(std::string_view path, const Vec2& inset) { return Vec2(Rect(path).WorldCorners()[0]) + inset; }

  static inline testing_support::TestWorld* world_ = nullptr;
  static inline std::optional<Image>* picture_ = nullptr;
};

TEST_F(UiSandboxScreens, TheMissionsScreenIsOpenUnderTheDimmedPopUp) {
  const auto& ui = *world_->Assets().Find<Brenvik::Systems::UI::UISystem>("SandboxUISystem");
  ASSERT_NE(ui.CurrentState(), nullptr);
  EXPECT_EQ(ui.CurrentState()->Name(), "SandboxPopup");
  EXPECT_EQ(ui.MemorizedState()->Name(), "SandboxMissions");
  EXPECT_TRUE(Object("Screens Canvas/Missions").GetComponent<Brenvik::Systems::UI::UIBehaviour>()->IsOpen());
  EXPECT_FALSE(Object("Screens Canvas/Home").GetComponent<Brenvik::Systems::UI::UIBehaviour>()->IsOpen());
  // The tour must still be going, which shows that the picture catches it midway and not after its
  // end.
  EXPECT_TRUE(Object("UI Tour").GetComponent<Brenvik::Systems::UI::ScriptedClicks>()->Running());

  // The top of the first mission card shows above the pop-up, darkened by the dimmer at 0.6.
  const Color card = Color::Lerp(Color(0x2B / 255.0f, 0x25 / 255.0f, 0x52 / 255.0f),
                                 Color(0x05 / 255.0f, 0x08 / 255.0f, 0x0C / 255.0f), 0.6f);
  // The expected red, for instance, goes from 43 towards 5 by 0.6, which is about 20 of 255. The
  // sample is taken 12 pixels in from the card's left edge and 12 below its top, the strip that
  // the pop-up leaves uncovered.
  const auto corners = Rect("Screens Canvas/Missions/Content/Desert Road").WorldCorners();
  EXPECT_LT(Distance(At({corners[0].x + 12.0f, corners[1].y - 12.0f}), card), 0.03f);

  // The pop-up's panel and ribbon, above the dimmer.
  const Vec2 panel = Inside("Screens Canvas/Popup/Content/Panel", {12.0f, 110.0f});
  EXPECT_LT(Distance(At(panel), Color(0xF4 / 255.0f, 0xF1 / 255.0f, 0xEA / 255.0f)), 0.03f);
  const Vec2 ribbon = Inside("Screens Canvas/Popup/Content/Panel/Ribbon", {20.0f, 20.0f});
  EXPECT_LT(Distance(At(ribbon), Color(1.0f, 0x8A / 255.0f, 0.0f)), 0.03f);
  EXPECT_EQ(Object("Screens Canvas/Popup/Content/Panel/Buttons").ChildCount(), 3u) << "the template, CLAIM and LATER";
}

TEST_F(UiSandboxScreens, FloatingMessagesAreOnTheirWayUp) {
  const engine::SceneObject& messages = Object("Screens Canvas/Messages");
  ASSERT_GE(messages.ChildCount(), 1u);
  // Several messages may be in flight at once. The one with the highest alpha has faded least and
  // is the easiest to find in the picture.
  const engine::ui::Text* clearest = nullptr;
  for (std::size_t i = 0; i < messages.ChildCount(); ++i) {
    const auto* text = messages.Child(i).GetComponent<engine::ui::Text>();
    if (clearest == nullptr || text->GetColor().a > clearest->GetColor().a) clearest = text;
  }
  const float alpha = clearest->GetColor().a;
  EXPECT_GT(alpha, 0.2f);
  EXPECT_LT(alpha, 1.0f) << "mid-flight";
  EXPECT_EQ(clearest->GetText(), "+250 coins");
  const float start = messages.GetTransform().Position().y;
  const float risen = clearest->GetTransform().Position().y - start;
  // Height and alpha are tied together: a message at alpha 0.75 should have risen 200 * 0.25 = 50
  // units above its parent. Checking the relation avoids depending on the exact moment of the
  // click, and 8 units of slack are allowed.
  EXPECT_NEAR(risen, 200.0f * (1.0f - alpha), 8.0f) << "it rises as it fades";

  const auto corners = clearest->GetRectTransform()->WorldCorners();
  int golden = 0;
  // Walks the text's rectangle from its lower-left corner to its upper-right one.
  for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y) {
    for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
      const Color c = (*picture_)->Pixel(x, y);
      // The half-faded letters are blended with what lies behind them, so no exact colour is
      // expected, only red well above blue and green above blue.
      if (c.r - c.b > 0.25f && c.g > c.b) ++golden;
    }
  }
  EXPECT_GT(golden, 150) << "its letters are drawn";
}

}  // namespace
