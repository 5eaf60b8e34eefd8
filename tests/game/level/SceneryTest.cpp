/*
 * Tests two pieces of level scenery in small worlds whose assets and scenes are written inline as
 * JSON. The first raises the hide and show events and looks at which parts of which objects react.
 * The others load a painting that draws into a sprite asset, then read back single pixels or the
 * load errors. Every test owns its world and finds assets by the names used in its JSON.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SimpleEvent.h"
#include "game/level/ChapterPainting.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Core::Events::SimpleEvent;
using testing_support::TestData;
using testing_support::TestWorld;

TEST(EnvironmentElement, HidingAndShowingSceneryTogglesOnlyItsMeshRenderer) {
  TestWorld world;
  world
      .Load(TestData()
                .Shared("shared/a.json", R"([{"name": "ActivateEnvironment", "type": "SimpleEvent"},
                    {"name": "DeactivateEnvironment", "type": "SimpleEvent"},
                    {"name": "Stone", "type": "Material", "shader": "Lit"}])")
                .Scene("Game", R"({"objects": [{"name": "Rock", "components": [
                    {"type": "MeshRenderer", "mesh": "Sphere", "material": "Stone"}, {"type": "BoxCollider"},
                    {"type": "EnvironmentElement", "_onDeactivateEnvironment": "DeactivateEnvironment",
                     "_onActivateEnvironment": "ActivateEnvironment"}]},
                    {"name": "Tree", "components": [{"type": "MeshRenderer", "mesh": "Cone", "material": "Stone"}]}]})"))
      .Start(0);
  engine::SceneObject& rock = world.Scenes().ActiveScene().Root(0);
  // Tree has the same kind of renderer but no EnvironmentElement, so it is the control: the event
  // must leave it visible.
  engine::SceneObject& tree = world.Scenes().ActiveScene().Root(1);
  world.Assets().Find<SimpleEvent>("DeactivateEnvironment")->Invoke();
  EXPECT_FALSE(rock.GetComponent<engine::MeshRenderer>()->Enabled());
  EXPECT_TRUE(rock.GetComponent<engine::BoxCollider>()->Enabled());
  EXPECT_TRUE(rock.ActiveSelf());
  EXPECT_TRUE(tree.GetComponent<engine::MeshRenderer>()->Enabled()) << "only scenery that says so";
  world.Assets().Find<SimpleEvent>("ActivateEnvironment")->Invoke();
  EXPECT_TRUE(rock.GetComponent<engine::MeshRenderer>()->Enabled());
}

TEST(ChapterPainting, PaintsItsSpriteWithTheSkyAboveTheGroundAndTheRoad) {
  TestWorld world;
  world
      .Load(TestData().Shared("shared/a.json", R"([{"name": "Picture", "type": "Sprite", "width": 8, "height": 8},
      {"name": "Painting", "type": "ChapterPainting", "_sprite": "Picture", "_width": 200, "_height": 100,
       "_skyTop": "#0000FF", "_skyHorizon": "#0000FF", "_sun": "#0000FF", "_ground": "#00FF00", "_road": "#FF0000"}])"))
      .Start();
  const engine::Image& picture = world.Assets().Find<engine::ui::Sprite>("Picture")->GetTexture().GetImage();
  // The sprite is declared 8 by 8, so a 200 by 100 image shows that the painting replaced it. The
  // size must hold before the pixels below are read, as they lie outside 8 by 8.
  ASSERT_EQ(picture.Width(), 200);
  ASSERT_EQ(picture.Height(), 100);
  // Rows count from the bottom, so 95 of 100 is near the top. Sky top, horizon and sun share one
  // blue, which lets this compare be exact wherever the sun or a blend falls.
  EXPECT_EQ(picture.Pixel(10, 95), engine::Color::Blue()) << "the sky at the top";
  EXPECT_GT(picture.Pixel(2, 1).g, 0.9f) << "the ground at the bottom corner";
  EXPECT_LT(picture.Pixel(2, 1).r, 0.1f);
  EXPECT_GT(picture.Pixel(70, 1).r, 0.9f) << "the road at the bottom, beside the tank";
}

TEST(ChapterPainting, ASizeBeyondWhatASpriteMayHaveIsAnErrorOfTheData) {
  TestWorld world;
  const auto errors = world.TryLoad(TestData().Shared("shared/a.json", R"([{"name": "Picture", "type": "Sprite"},
      {"name": "Painting", "type": "ChapterPainting", "_sprite": "Picture", "_width": 5000, "_height": 0}])"),
                                    true);
  // One error per bad field, the width's first; the count must hold before either is indexed.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(std::string(errors[0].what()).find("_width"), std::string::npos) << errors[0].what();
  EXPECT_NE(std::string(errors[1].what()).find("_height"), std::string::npos) << errors[1].what();
}

}  // namespace
