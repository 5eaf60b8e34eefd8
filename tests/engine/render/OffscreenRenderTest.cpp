// Pictures drawn by OpenGL in an offscreen context (Mesa's software renderer on CI machines).
// Without GL these tests fail: creating the world throws.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics2D.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::ShaderType;
using engine::Vec3;

// The middle of the default window is where the camera's forward axis lands, so a shape placed on
// +Z covers this pixel.
constexpr int kMiddleX = engine::Screen::kDefaultWidth / 2;
constexpr int kMiddleY = engine::Screen::kDefaultHeight / 2;

// Alpha is not compared.
void ExpectColor(const Color& actual, const Color& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

// Runs from 0 for black to 3 for white.
float Brightness(const Color& color) { return color.r + color.g + color.b; }

// A camera at the origin looking along +Z over a black background.
class OffscreenRender : public ::testing::Test {
 protected:
  // Offscreen rendering has to be asked for along with headless, or there would be no pictures to
  // take. The solid black background makes every pixel that no shape covers read as zero.
  OffscreenRender() : world_(1, {.headless = true, .offscreenRendering = true}) {
    render_ = world_.World().Module<engine::RenderModule>();
    SceneObject& cameraObject = SceneObject::Create("Camera");
    camera_ = &cameraObject.AddComponent<engine::Camera>();
    camera_->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera_->SetBackgroundColor(Color::Black());
  }

  // Each material has its own allocation, so references handed out earlier stay valid when the
  // vector grows. The fixture owns the materials, and renderers are given just a pointer.
  Material& NewMaterial(ShaderType shader, const Color& color) {
    materials_.push_back(std::make_unique<Material>());
    materials_.back()->SetShaderKind(shader);
    materials_.back()->SetBaseColor(color);
    return *materials_.back();
  }

  MeshRenderer& Add(PrimitiveType mesh, Material& material, const Vec3& position, const Vec3& scale = Vec3(1.0f)) {
    SceneObject& object = SceneObject::Create("Shape");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(engine::Primitive(mesh));
    renderer.SetSharedMaterial(&material);
    return renderer;
  }

  // The order matters: the request must come before the frame that fulfils it, and the picture can
  // be taken only after that frame. Every call therefore moves the world on by one frame. A
  // missing picture throws, because a function that returns a value cannot use ASSERT.
  Image Picture() {
    render_->RequestCapture();
    world_.StepFrames(1);
    std::optional<Image> picture = render_->TakeCapture();
    if (!picture) throw std::runtime_error("no picture was captured");
    return std::move(*picture);
  }

  testing_support::TestWorld world_;
  engine::RenderModule* render_ = nullptr;
  engine::Camera* camera_ = nullptr;
  std::vector<std::unique_ptr<Material>> materials_;
};

TEST_F(OffscreenRender, ACubeShowsItsColourThenItsBlocksThenItsOwnAgain) {
  MeshRenderer& cube = Add(PrimitiveType::Cube, NewMaterial(ShaderType::Unlit, Color::Red()), {0.0f, 0.0f, 5.0f});
  const Image first = Picture();
  EXPECT_EQ(first.Width(), 540);
  EXPECT_EQ(first.Height(), 960);
  ExpectColor(first.Pixel(kMiddleX, kMiddleY), Color::Red(), 0.01f, "the cube");
  ExpectColor(first.Pixel(5, 5), Color::Black(), 0.01f, "the background");

  engine::MaterialPropertyBlock block;
  block.SetColor("_BaseColor", Color::Green());
  // The block overrides the colour for this renderer alone and leaves the shared material red.
  cube.SetPropertyBlock(block);
  ExpectColor(Picture().Pixel(kMiddleX, kMiddleY), Color::Green(), 0.01f, "the block's colour");

  engine::Texture flash(5, 5, Color(0.2f, 0.2f, 1.0f));
  // Clearing drops the green, so the material's red applies again and is multiplied by the
  // texture: (1, 0, 0) times (0.2, 0.2, 1) is (0.2, 0, 0).
  block.Clear();
  block.SetTexture("_BaseMap", &flash);
  cube.SetPropertyBlock(block);
  ExpectColor(Picture().Pixel(kMiddleX, kMiddleY), Color(0.2f, 0.0f, 0.0f), 0.01f, "red times the flash texture");

  // An empty block removes the overrides. It also lets go of the texture, which is a local of this
  // test.
  cube.SetPropertyBlock(engine::MaterialPropertyBlock{});
  ExpectColor(Picture().Pixel(kMiddleX, kMiddleY), Color::Red(), 0.01f, "the material again");
}

TEST_F(OffscreenRender, ManyRenderersOfOneMeshAndMaterialAreOneDrawCall) {
  Material& paint = NewMaterial(ShaderType::Lit, Color::White());
  // 40 by 25 makes 1000 cubes, with x from -8 to 7.6 and y from -5 to 4.6. At distance 30 they all
  // have to be in view, since culled ones would be missing from the instance count. The step of
  // 0.4 is wider than a cube, so none overlap.
  for (int x = 0; x < 40; ++x) {
    for (int y = 0; y < 25; ++y) {
      MeshRenderer& cube = Add(PrimitiveType::Cube, paint, {x * 0.4f - 8.0f, y * 0.4f - 5.0f, 30.0f}, Vec3(0.3f));
      engine::MaterialPropertyBlock tint;
      tint.SetColor("_BaseColor", Color(x / 40.0f, y / 25.0f, 0.5f));
      cube.SetPropertyBlock(tint);
    }
  }
  Picture();
  EXPECT_EQ(render_->LastFrameStats().drawCalls, 1) << "colours from property blocks still batch";
  EXPECT_EQ(render_->LastFrameStats().instances, 1000);

  Material& other = NewMaterial(ShaderType::Lit, Color::Red());
  // The cube with the other material and the sphere each need a call of their own, which makes
  // three calls and 1002 instances. The last cube stands behind the camera and adds to neither
  // number.
  Add(PrimitiveType::Cube, other, {0.0f, 0.0f, 10.0f});
  Add(PrimitiveType::Sphere, paint, {1.0f, 0.0f, 10.0f});
  Add(PrimitiveType::Cube, paint, {0.0f, 0.0f, -10.0f});
  Picture();
  EXPECT_EQ(render_->LastFrameStats().drawCalls, 3) << "another material, another mesh; the one behind is culled";
  EXPECT_EQ(render_->LastFrameStats().instances, 1002);
}

TEST_F(OffscreenRender, FacesTowardsTheSunAreLitAndTheOthersGetTheAmbientLight) {
  Add(PrimitiveType::Quad, NewMaterial(ShaderType::Lit, Color::White()), {0.0f, 0.0f, 3.0f});
  engine::RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f));
  SceneObject& sunObject = SceneObject::Create("Sun");
  engine::Light& sun = sunObject.AddComponent<engine::Light>();
  sun.SetLightColor(Color(1.0f, 0.5f, 0.5f));
  // Ambient and sun light are added: 0.2 + 1.0 is capped at 1, and 0.2 + 0.5 gives 0.7. A new
  // light shines along +Z, the way the camera looks, so it meets the face that the camera sees.
  ExpectColor(Picture().Pixel(kMiddleX, kMiddleY), Color(1.0f, 0.7f, 0.7f), 0.02f, "shining straight at the quad");
  // Half a turn makes the light come from behind the quad. The visible face gets nothing from it,
  // and the ambient 0.2 remains.
  sunObject.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  ExpectColor(Picture().Pixel(kMiddleX, kMiddleY), Color(0.2f, 0.2f, 0.2f), 0.02f, "shining on its back");
}

TEST_F(OffscreenRender, FogFadesDistantSurfacesToItsColour) {
  Material& red = NewMaterial(ShaderType::Unlit, Color::Red());
  // The quads lie on opposite sides of the view axis, so the near one does not cover the far one.
  Add(PrimitiveType::Quad, red, {-2.0f, 0.0f, 5.0f}, Vec3(3.0f));
  Add(PrimitiveType::Quad, red, {50.0f, 0.0f, 100.0f}, Vec3(60.0f));
  engine::FogSettings fog;
  fog.enabled = true;
  fog.color = Color(0.0f, 0.0f, 1.0f);
  // The fog grows evenly from start to end. At depth 5 of 100 it takes 5 percent, turning red into
  // (0.95, 0, 0.05); at depth 100 nothing of the red is left.
  fog.start = 0.0f;
  fog.end = 100.0f;
  engine::RenderSettings::SetFog(fog);
  const Image picture = Picture();
  // Screen points and picture pixels both count from the lower left, so cutting off the fraction
  // is enough to find the pixel. No row needs to be flipped.
  const engine::Vec3 near = camera_->WorldToScreenPoint({-2.0f, 0.0f, 5.0f});
  const engine::Vec3 far = camera_->WorldToScreenPoint({20.0f, 0.0f, 100.0f});
  ExpectColor(picture.Pixel(static_cast<int>(near.x), static_cast<int>(near.y)), Color(0.95f, 0.0f, 0.05f), 0.02f,
              "5 of 100 units into the fog");
  ExpectColor(picture.Pixel(static_cast<int>(far.x), static_cast<int>(far.y)), Color(0.0f, 0.0f, 1.0f), 0.02f,
              "at the fog's end");
}

TEST_F(OffscreenRender, TheSkyRunsFromItsHorizonToItsTop) {
  Material& sky = NewMaterial(ShaderType::Sky, Color::White());
  sky.SetColor("_TopColor", Color(0.0f, 0.0f, 1.0f));
  sky.SetColor("_HorizonColor", Color::White());
  sky.SetColor("_BottomColor", Color(0.0f, 1.0f, 0.0f));
  engine::RenderSettings::SetSkybox(&sky);
  camera_->SetClearFlags(engine::CameraClearFlags::Skybox);
  // Such a wide angle makes the top and bottom rows look 85 degrees up and down, close enough to
  // the poles for nearly pure end colours.
  camera_->SetFieldOfView(170.0f);
  const Image picture = Picture();
  ExpectColor(picture.Pixel(kMiddleX, kMiddleY), Color::White(), 0.02f, "the horizon, straight ahead");
  // Blue alone would prove little, since the white horizon has full blue too. The low red on the
  // next line shows that the white has faded out; the green and red at the bottom work the same
  // way.
  EXPECT_GT(picture.Pixel(kMiddleX, 959).b, 0.9f);
  EXPECT_LT(picture.Pixel(kMiddleX, 959).r, 0.2f) << "looking almost straight up";
  EXPECT_GT(picture.Pixel(kMiddleX, 0).g, 0.9f);
  EXPECT_LT(picture.Pixel(kMiddleX, 0).r, 0.2f) << "looking almost straight down";
}

TEST_F(OffscreenRender, ARevealedPartShowsOnlyUpToItsProgressHeight) {
  MeshRenderer& part = Add(PrimitiveType::Quad, NewMaterial(ShaderType::Reveal, Color::White()), {0.0f, 0.0f, 3.0f},
                           Vec3(2.0f));
  // Full white ambient light makes the revealed part bright without any lamp in the scene.
  engine::RenderSettings::SetAmbientLight(Color::White());
  engine::MaterialPropertyBlock progress;
  // At this progress the edge must fall between the two sample heights, -0.5 and 0.5, which both
  // lie on the quad. The value is set through the property block, so it belongs to this one
  // renderer and not to the material.
  progress.SetFloat("Progress", 0.0f);
  part.SetPropertyBlock(progress);
  const Image picture = Picture();
  const Vec3 below = camera_->WorldToScreenPoint({0.0f, -0.5f, 3.0f});
  const Vec3 above = camera_->WorldToScreenPoint({0.0f, 0.5f, 3.0f});
  EXPECT_GT(Brightness(picture.Pixel(static_cast<int>(below.x), static_cast<int>(below.y))), 2.5f);
  EXPECT_LT(Brightness(picture.Pixel(static_cast<int>(above.x), static_cast<int>(above.y))), 0.05f);
}

TEST_F(OffscreenRender, AnOverlayTintsTheWholeView) {
  Add(PrimitiveType::Cube, NewMaterial(ShaderType::Unlit, Color::White()), {0.0f, 0.0f, 5.0f});
  Material& overlay = NewMaterial(ShaderType::Overlay, Color::White());
  overlay.SetColor("_ColorB", Color(1.0f, 0.0f, 0.0f, 0.5f));
  // The overlay gets no mesh and no position, yet it has to cover both the middle and the corner
  // of the picture.
  SceneObject::Create("Damage").AddComponent<MeshRenderer>().SetSharedMaterial(&overlay);
  const Image picture = Picture();
  // The overlay is blended by its alpha of 0.5: half of white plus half of red is (1, 0.5, 0.5),
  // and over black only the half red remains.
  ExpectColor(picture.Pixel(kMiddleX, kMiddleY), Color(1.0f, 0.5f, 0.5f), 0.02f, "white under half red");
  ExpectColor(picture.Pixel(5, 5), Color(0.5f, 0.0f, 0.0f), 0.02f, "black under half red");
}

TEST_F(OffscreenRender, UiRectanglesAreDrawnInPixelsFromTheLowerLeft) {
  // The UI queues its drawing while the frame is drawn.
  struct UiDrawer final : engine::EngineModule {
    // The second argument is the opposite corner and not a size. The rectangle ends at y = 40, so
    // the sample at y = 45 is above it; as a size, 40 would stretch it up to 60 and cover that
    // sample.
    void Render() override { engine::Graphics2D::DrawRect({10.0f, 20.0f}, {30.0f, 40.0f}, Color::Green()); }
  };
  world_.World().AddModule<UiDrawer>();
  const Image picture = Picture();
  ExpectColor(picture.Pixel(20, 30), Color::Green(), 0.01f, "inside the rectangle");
  ExpectColor(picture.Pixel(20, 45), Color::Black(), 0.01f, "above it");
  ExpectColor(picture.Pixel(5, 30), Color::Black(), 0.01f, "left of it");
}

TEST_F(OffscreenRender, AdditiveParticlesBrightenWhatIsBehindThem) {
  // Grey rather than black, so that adding can be told from replacing: (1, 0.5, 0) + 0.25 on each
  // channel gives (1.25, 0.75, 0.25), with red capped at 1.
  camera_->SetBackgroundColor(Color(0.25f, 0.25f, 0.25f));
  SceneObject& effect = SceneObject::Create("Sparks");
  effect.GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
  engine::ParticleSystem& particles = effect.AddComponent<engine::ParticleSystem>();
  Material& sparks = NewMaterial(ShaderType::Unlit, Color(1.0f, 0.5f, 0.0f));
  sparks.SetBlend(engine::BlendMode::Additive);
  particles.SetSharedMaterial(&sparks);
  // With the steady emission off, the single particle emitted below is the only one, which the
  // quad count at the end relies on.
  particles.SetRateOverTime(0.0f);
  particles.Emit(1);
  const Image picture = Picture();
  // Particle positions are relative to the effect, so its place at z = 4 is added back. The
  // position is read after the frame, to look where the particle was drawn.
  const Vec3 seen = camera_->WorldToScreenPoint(particles.Particles().front().position + Vec3(0.0f, 0.0f, 4.0f));
  ExpectColor(picture.Pixel(static_cast<int>(seen.x), static_cast<int>(seen.y)), Color(1.0f, 0.75f, 0.25f), 0.02f,
              "orange added to grey");
  EXPECT_EQ(render_->LastFrameStats().dynamicQuads, 1);
}

TEST_F(OffscreenRender, ScreenshotsAreWrittenAsPng) {
  Add(PrimitiveType::Sphere, NewMaterial(ShaderType::Unlit, Color::Blue()), {0.0f, 0.0f, 5.0f});
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "ironcourse-offscreen-test.png";
  render_->RequestScreenshot(path);
  // The file is written during this frame, so neither the failure flag nor the file means anything
  // before it.
  world_.StepFrames(1);
  EXPECT_FALSE(render_->LastScreenshotFailed());
  std::string error;
  const std::optional<Image> written = engine::LoadPng(path, error);
  std::filesystem::remove(path);
  ASSERT_TRUE(written) << error;
  ExpectColor(written->Pixel(kMiddleX, kMiddleY), Color::Blue(), 0.01f, "the sphere");

  // The folder does not exist, so the write must fail. The failure is reported through the flag,
  // which was false after the good screenshot, and the frame itself still completes.
  render_->RequestScreenshot("/nonexistent/folder/picture.png");
  world_.StepFrames(1);
  EXPECT_TRUE(render_->LastScreenshotFailed());
}

}  // namespace
