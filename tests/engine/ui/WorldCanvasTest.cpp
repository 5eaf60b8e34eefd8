// World-space canvases (placed in the 3D scene, drawn by the cameras with depth) and particles
// drawn in a canvas. Geometry is checked on the draw lists headless; pictures use the offscreen
// GL context.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/TagsAndLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticles.h"
#include "support/TestWorld.h"

namespace {

using engine::Color;
using engine::Vec3;
using engine::ui::Canvas;
using testing_support::TestData;
using testing_support::TestWorld;

// A camera at the origin looking along +Z, and a health bar 100 × 40 canvas units at 1 cm each,
// 5 m ahead: a red back and a green fill over its left half (and, optionally, a label).
TestData BarScene(const char* canvasSettings, const char* more = "") {
  // Both arguments are spliced into the JSON as they are. The canvas settings follow a comma, so
  // they must hold at least one member and no trailing comma; the additional children come
  // straight after the last child, so they must start with a comma or be empty. The scale of 0.01
  // makes the bar 1 × 0.4 world units.
  return TestData().Scene("Main", std::string(R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#000000"}]},
      {"name": "Bar", "transform": {"position": [0, 0, 5], "scale": [0.01, 0.01, 0.01]},
       "components": [{"type": "RectTransform", "sizeDelta": [100, 40]},
                      {"type": "Canvas", "renderMode": "WorldSpace", )") +
                                      canvasSettings + R"(}],
       "children": [
         {"name": "Back", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "Image", "color": "#FF0000"}]},
         {"name": "Fill", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
           {"type": "Image", "color": "#00FF00"}]})" +
                                      more + R"(]}]})");
}

// Looks the camera up anew on each call and dereferences the result, so a scene with a camera must
// have been loaded first.
engine::Camera& TheCamera() { return *engine::FindObjectOfType<engine::Camera>(); }
// Found through the canvas component, so this works for scenes with a single canvas, such as the
// bar's.
engine::SceneObject& Bar() { return engine::FindObjectOfType<Canvas>()->Owner(); }

// The world positions of a draw list's dynamic geometry, draw by draw.
std::vector<std::vector<Vec3>> Drawn(const engine::CameraView& view) {
  // Needs no GL context, since it stops at the draw list. Indices are expanded into positions, so
  // a quad appears as six points, two triangles with shared corners repeated.
  engine::DrawList list;
  Canvas::CollectWorldCanvases(list, view);
  std::vector<std::vector<Vec3>> draws;
  for (const engine::DynamicDraw& draw : list.Dynamics()) {
    std::vector<Vec3>& points = draws.emplace_back();
    // Each draw is a range within one index array shared by the list, and the indices in turn
    // refer to its shared vertices.
    for (std::uint32_t i = draw.firstIndex; i < draw.firstIndex + draw.indexCount; ++i) {
      points.push_back(list.Vertices()[list.Indices()[i]].position);
    }
  }
  return draws;
}

// Takes the minimum of each axis separately, so the result is the corner of a bounding box and
// need not be one of the points. With no points it stays at 1e9, which fails comparisons visibly.
Vec3 Low(const std::vector<Vec3>& points) {
  Vec3 low(1e9f);
  for (const Vec3& p : points) low = glm::min(low, p);
  return low;
}
// The counterpart of Low, starting from the opposite extreme.
Vec3 High(const std::vector<Vec3>& points) {
  Vec3 high(-1e9f);
  for (const Vec3& p : points) high = glm::max(high, p);
  return high;
}

// Compares by distance, so one tolerance covers all three axes, and prints the actual point
// because the distance alone would not show which axis is off.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST(WorldCanvas, KeepsItsOwnRectangleIsScaledByItsTransformAndIsNeitherOnScreenNorRayCast) {
  TestWorld world;
  world.Load(BarScene(R"("billboard": false)")).Start();
  world.StepFrames(2);
  const auto& rect = *Bar().GetComponent<engine::ui::RectTransform>();
  EXPECT_EQ(rect.Size(), engine::Vec2(100.0f, 40.0f)) << "not fitted to the screen";
  // World canvases are kept in a list of their own, apart from those laid out over the screen.
  EXPECT_TRUE(Canvas::RootCanvases().empty());
  EXPECT_EQ(Canvas::WorldCanvases().size(), 1u);

  const auto draws = Drawn(TheCamera().View());
  ASSERT_EQ(draws.size(), 1u) << "plain colours: one draw, back then fill";
  // Two quads of six indices each. The check must be fatal, because the fill is picked out below
  // by skipping the first six points.
  ASSERT_EQ(draws[0].size(), 12u);
  // 100 × 0.01 is 1 wide and 40 × 0.01 is 0.4 high, centred on (0, 0, 5), so the corners are 0.5
  // and 0.2 away.
  ExpectNear(Low(draws[0]), {-0.5f, -0.2f, 5.0f}, "the back's lower corner");
  ExpectNear(High(draws[0]), {0.5f, 0.2f, 5.0f}, "the back's upper corner");
  ExpectNear(High({draws[0].begin() + 6, draws[0].end()}), {0.0f, 0.2f, 5.0f}, "the fill ends half way");
  // The screen's middle, straight ahead of the camera, where the bar is seen.
  EXPECT_EQ(Canvas::RaycastAll(engine::Vec2(270.0f, 480.0f)), nullptr) << "drawn there, but not ray-cast";
}

TEST(WorldCanvas, ABillboardFacesEveryCameraWhereAPlainCanvasKeepsItsTurn) {
  TestWorld world;
  world.Load(BarScene(R"("billboard": false)")).Start();
  // A quarter turn about Y swings the bar's width onto the Z axis, leaving no extent in x.
  Bar().GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  world.StepFrames(1);
  // Kept as a copy because the list returned by Drawn ends with this statement; at() throws if
  // nothing was drawn.
  const std::vector<Vec3> edgeOn = Drawn(TheCamera().View()).at(0);
  EXPECT_NEAR(High(edgeOn).x - Low(edgeOn).x, 0.0f, 1e-4f) << "turned a quarter round, seen edge on";

  // The quarter turn from before is still in place, so facing the camera can only come from this
  // setting.
  Bar().GetComponent<Canvas>()->SetBillboard(true);
  engine::Transform& camera = TheCamera().GetTransform();
  // Off to one side and raised, so that merely facing back along Z would not pass.
  camera.SetPosition({4.0f, 1.0f, 2.0f});
  camera.LookAt(Vec3(0.0f, 0.0f, 5.0f));
  // Taken after the camera has moved, and used both to collect the geometry and to measure it.
  const engine::CameraView view = TheCamera().View();
  const std::vector<Vec3> facing = Drawn(view).at(0);
  const float depth = view.Depth({0.0f, 0.0f, 5.0f});
  float widest = 0.0f;
  for (const Vec3& point : facing) {
    // Points at equal depth lie in a plane at right angles to the viewing direction.
    EXPECT_NEAR(view.Depth(point), depth, 1e-4f) << "square to the camera";
    widest = std::max(widest, glm::dot(point - Vec3(0.0f, 0.0f, 5.0f), view.right));
  }
  // The distance along the camera's right axis is half the bar's width of 1, so turning it neither
  // scaled nor rolled it: a roll would tilt the height of 0.4 into this measure as well.
  EXPECT_NEAR(widest, 0.5f, 1e-4f) << "half its width to the camera's right";
}

TEST(WorldCanvas, IsCulledByItsLayerAndByTheViewAndDrawsOneBatchPerTexture) {
  TestWorld world;
  // The label's JSON begins with a comma because it continues the bar's list of children.
  world
      .Load(BarScene(R"("billboard": true)", R"(,
         {"name": "Label", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "Text", "text": "HP", "fontSize": 30}]})"))
      .Start();
  world.StepFrames(1);
  // A draw uses one texture, so the plain images share one while the label needs a second.
  EXPECT_EQ(Drawn(TheCamera().View()).size(), 2u) << "the images, then the label on the font's atlas";

  const int ui = engine::TagsAndLayers::Instance().NameToLayer("UI");
  Bar().SetLayer(ui);
  // Clears the bit of this one layer and leaves the rest set, so the empty list comes from the
  // layer alone.
  TheCamera().SetCullingMask({engine::LayerMask::Everything().value & ~engine::LayerMask::Of(ui).value});
  EXPECT_TRUE(Drawn(TheCamera().View()).empty()) << "its layer is not seen";
  // The mask is restored before the camera turns; otherwise the bar would still be hidden by its
  // layer and the next check would prove nothing.
  TheCamera().SetCullingMask(engine::LayerMask::Everything());
  // Half a turn about Y makes the camera look along -Z, away from the bar at z 5.
  TheCamera().GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  EXPECT_TRUE(Drawn(TheCamera().View()).empty()) << "behind the camera";
}

// The pictures: the bar drawn with depth, and coins drawn over a canvas's image.
class WorldCanvasPicture : public ::testing::Test {
 protected:
  WorldCanvasPicture() : world_(1, {.headless = true, .offscreenRendering = true}) {}

  // The capture is requested before the frame that produces it and taken after, so each call
  // advances the world by one frame.
  engine::Image Picture() {
    engine::RenderModule& render = *world_.World().Module<engine::RenderModule>();
    render.RequestCapture();
    world_.StepFrames(1);
    std::optional<engine::Image> picture = render.TakeCapture();
    if (!picture) throw std::runtime_error("no picture was captured");
    return std::move(*picture);
  }

  // Only x and y pick the pixel; the z of a projected point is dropped.
  static Color At(const engine::Image& picture, const Vec3& screen) {
    return picture.Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  // Allows each colour channel to be off by less than 0.05 and ignores alpha.
  static bool Near(const Color& actual, const Color& expected) {
    return std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                     std::abs(actual.b - expected.b)}) < 0.05f;
  }

  // Members are destroyed in reverse order of declaration, so the material must stay above the
  // world.
  engine::Material wall_;  // outlives the world that draws it
  TestWorld world_;
};

TEST_F(WorldCanvasPicture, TheBarIsDrawnInTheSceneBehindWhatIsInFrontOfIt) {
  world_.Load(BarScene(R"("billboard": true)")).Start();
  const auto screen = [](const Vec3& world) { return TheCamera().WorldToScreenPoint(world); };
  // The middle of the left half, which the fill covers; the point after it is the middle of the
  // right half, where only the back shows. Neither the camera nor the bar moves, so both pixels
  // serve for the second picture too.
  const Vec3 fill = screen({-0.25f, 0.0f, 5.0f});
  const Vec3 back = screen({0.25f, 0.0f, 5.0f});
  engine::Image picture = Picture();
  EXPECT_TRUE(Near(At(picture, fill), Color(0.0f, 1.0f, 0.0f))) << "the fill over the back";
  EXPECT_TRUE(Near(At(picture, back), Color(1.0f, 0.0f, 0.0f)));
  // 0.8 is past the bar's right edge at 0.5, so the camera's black background remains.
  EXPECT_TRUE(Near(At(picture, screen({0.8f, 0.0f, 5.0f})), Color::Black())) << "nothing beyond its rectangle";

  // A blue wall between the camera and the right half of the bar.
  wall_.SetShaderKind(engine::ShaderType::Unlit);
  wall_.SetBaseColor(Color(0.0f, 0.0f, 1.0f));
  engine::SceneObject& wall = engine::SceneObject::Create("Wall");
  // Seen from the origin, the line to the back's point passes z 3 at x = 0.25 × 3 / 5 = 0.15, on
  // the wall's side, while the line to the fill's point passes at -0.15 and stays clear.
  wall.GetTransform().SetPosition({0.5f, 0.0f, 3.0f});
  auto& renderer = wall.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(engine::Primitive(engine::PrimitiveType::Cube));
  renderer.SetSharedMaterial(&wall_);
  picture = Picture();
  // Still green, so the wall hides only what lies behind it and the bar is not dropped as a whole.
  EXPECT_TRUE(Near(At(picture, fill), Color(0.0f, 1.0f, 0.0f)));
  EXPECT_TRUE(Near(At(picture, back), Color(0.0f, 0.0f, 1.0f))) << "hidden behind the wall";
}

TEST_F(WorldCanvasPicture, UiParticlesAreDrawnOverTheImagesBeforeThemAndLeftAloneByTheCameras) {
  world_
      .Load(TestData().Scene("Main", R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#000000"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "color": "#0000FF"}]},
        {"name": "Coins", "components": [
          {"type": "RectTransform", "sizeDelta": [10, 10]},
          {"type": "ParticleSystem", "looping": false, "rateOverTime": 0, "bursts": [{"time": 0, "count": 1}],
           "startLifetime": 10, "startSpeed": 0, "startSize": 120, "startColor": "#FFFF00", "shape": "Sphere",
           "radius": 0},
          {"type": "UiParticles"}]}]}]})"))
      .Start();
  // Lets the burst at time 0 emit its single particle. With no speed and a radius of 0 it stays in
  // the centre, and its lifetime of 10 outlasts the few frames run here.
  world_.StepFrames(1);
  const engine::Image picture = Picture();
  EXPECT_TRUE(Near(At(picture, {270.0f, 480.0f, 0.0f}), Color(1.0f, 1.0f, 0.0f))) << "the coin in the middle";
  // The coin is 120 across and so reaches 60 from the centre, up to y 540; 560 is past it.
  EXPECT_TRUE(Near(At(picture, {270.0f, 560.0f, 0.0f}), Color(0.0f, 0.0f, 1.0f))) << "the panel beyond it";

  auto& coins = *engine::FindObjectOfType<engine::ParticleSystem>();
  // The ray goes through the coin's centre, yet the hit is the panel drawn beneath it.
  EXPECT_EQ(Canvas::RaycastAll(engine::Vec2(270.0f, 480.0f))->Owner().Name(), "Panel") << "coins are no targets";
  const auto collected = [&] {
    // A fresh list for each call, so the counts do not add up across calls.
    engine::DrawList list;
    coins.Collect(list, TheCamera().View());
    return list.Dynamics().size();
  };
  EXPECT_EQ(collected(), 0u);
  // Only the component is disabled; the particle system itself goes on, and the camera's list now
  // receives its draw.
  coins.GetComponent<engine::ui::UiParticles>()->SetEnabled(false);
  EXPECT_EQ(collected(), 1u) << "without the UI graphic, cameras draw the system again";
}

}  // namespace
