/*
 * Covers the anchors field of a RectTransform in JSON data, which gives both anchor corners by one
 * name. Each test loads a small template into a TestWorld. The first goes through the presets in
 * both directions, from name to corners and back; the others show a later field overriding part of
 * a preset and a wrong name ending up as a data error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AnchorPreset.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec2;
using engine::ui::AnchorPreset;
using engine::ui::RectTransform;
using testing_support::TestData;
using testing_support::TestWorld;

struct PresetCase {
  AnchorPreset preset;
  // Corners are fractions of the parent with y upwards: equal corners make a point, and differing
  // ones stretch the rectangle along that axis.
  Vec2 min;
  Vec2 max;
};

TEST(AnchorPresets, DataNamesTheAnchorsOfARectangle) {
  const PresetCase cases[] = {
      {AnchorPreset::TopLeft, {0, 1}, {0, 1}},
      {AnchorPreset::TopCenter, {0.5f, 1}, {0.5f, 1}},
      {AnchorPreset::TopRight, {1, 1}, {1, 1}},
      {AnchorPreset::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
      {AnchorPreset::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {AnchorPreset::MiddleRight, {1, 0.5f}, {1, 0.5f}},
      {AnchorPreset::BottomLeft, {0, 0}, {0, 0}},
      {AnchorPreset::BottomCenter, {0.5f, 0}, {0.5f, 0}},
      {AnchorPreset::BottomRight, {1, 0}, {1, 0}},
      {AnchorPreset::VertStretchLeft, {0, 0}, {0, 1}},
      {AnchorPreset::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
      {AnchorPreset::VertStretchRight, {1, 0}, {1, 1}},
      {AnchorPreset::HorStretchTop, {0, 1}, {1, 1}},
      {AnchorPreset::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
      {AnchorPreset::HorStretchBottom, {0, 0}, {1, 0}},
      {AnchorPreset::StretchAll, {0, 0}, {1, 1}},
  };
  std::string children;
  for (const PresetCase& c : cases) {
    const std::string name(engine::EnumName(c.preset));
    // The child takes the preset's name as its own, so that one string serves as input, as the
    // expected written value and as the label of a failure.
    children += (children.empty() ? "" : ", ") + std::string(R"({"name": ")") + name +
                R"(", "components": [{"type": "RectTransform", "anchors": ")" + name + R"("}]})";
  }
  TestWorld world;
  world.Load(TestData().Template("Panel", R"({"name": "Panel", "children": [)" + children + "]}"));
  const engine::SceneObject& panel = world.Assets().FindTemplate("Panel")->Root();
  // A mismatch stops the test here, as the loop below indexes the children by case.
  ASSERT_EQ(panel.ChildCount(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const RectTransform* rect = panel.Child(i).GetComponent<RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), cases[i].min) << panel.Child(i).Name();
    EXPECT_EQ(rect->AnchorMax(), cases[i].max) << panel.Child(i).Name();
    EXPECT_EQ(engine::WriteObjectFields(*rect)["anchors"], panel.Child(i).Name()) << "written back by name";
  }
}

TEST(AnchorPresets, LaterMembersChangeWhatAPresetSet) {
  TestWorld world;
  world.Load(TestData().Template(
      "Bar",
      R"({"name": "Bar", "components": [{"type": "RectTransform", "anchors": "StretchAll", "anchorMin": [0, 0.5]}]})"));
  // StretchAll first sets (0, 0) to (1, 1), then anchorMin replaces just the lower corner. The
  // pair (0, 0.5) to (1, 1) has no name, so null is written.
  const RectTransform* rect = world.Assets().FindTemplate("Bar")->Root().GetComponent<RectTransform>();
  EXPECT_EQ(rect->AnchorMin(), Vec2(0, 0.5f));
  EXPECT_EQ(rect->AnchorMax(), Vec2(1, 1));
  EXPECT_TRUE(engine::WriteObjectFields(*rect)["anchors"].is_null()) << "no preset gives these anchors";
}

TEST(AnchorPresets, AnUnknownNameIsADataError) {
  TestWorld broken;
  const auto errors = broken.TryLoad(
      TestData().Template("Bar", R"({"name": "Bar", "components": [{"type": "RectTransform", "anchors": "Top"}]})"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Where().field, "anchors");
  // Several preset names start with "Top", but a name has to match in full. The message goes on to
  // list what is allowed, beginning with these two.
  EXPECT_NE(errors[0].Problem().find("\"Top\" is not one of TopLeft, TopCenter"), std::string::npos)
      << errors[0].what();
}

}  // namespace
