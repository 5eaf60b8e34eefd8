// `ironcourse --headless --screenshot` end to end: the executable draws a scene offscreen and
// writes it; the picture is checked at places the scene's own camera says its objects are.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Image;
using engine::Vec2;
using engine::Vec3;

// The process id in the folder name keeps test processes that run side by side apart. The
// destructor deletes the folder with everything in it, so a picture has to be loaded before the
// folder goes out of scope.
class TemporaryFolder {
 public:
  TemporaryFolder() : path_(fs::temp_directory_path() / ("ironcourse-screenshot-" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  ~TemporaryFolder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// The engine's sandbox, last in the scene list.
constexpr int kEngineSandboxScene = 8;

// Runs the game headless on a scene for 60 frames and returns its last frame.
Image Screenshot(int scene, const TemporaryFolder& folder) {
  // Named after the scene, so pictures of different scenes can lie in one folder.
  const fs::path picture = folder.Path() / ("scene" + std::to_string(scene) + ".png");
  // Both output streams go to out.txt in the same folder, which also serves as the data directory,
  // so the run leaves nothing behind once the folder is removed.
  const std::string command = std::string(IRONCOURSE_EXECUTABLE) + " --headless --frames 60 --scene " +
                              std::to_string(scene) + " --screenshot " + picture.string() + " --data-dir " +
                              folder.Path().string() + " > " + (folder.Path() / "out.txt").string() + " 2>&1";
  // Blocks until the game has exited, so the picture is complete before it is read.
  const int status = std::system(command.c_str());
  // An exception ends the calling test as failed, which keeps it from checking pixels of a picture
  // that was not made.
  if (status != 0) throw std::runtime_error("ironcourse failed (" + std::to_string(status) + "): " + command);
  std::string error;
  std::optional<Image> image = engine::LoadPng(picture, error);
  if (!image) throw std::runtime_error("no screenshot: " + error);
  // The optional's content is not a plain local variable, so without the explicit move the whole
  // picture would be copied.
  return std::move(*image);
}

// A sum, not an average: with channels from 0 to 1 it runs from 0 to 3, so a limit of 1.3 means
// about 0.43 per channel.
float Brightness(const Color& color) { return color.r + color.g + color.b; }

// The largest difference in a single channel. A result below 0.08 therefore means that red, green
// and blue each lie within 0.08.
float Distance(const Color& a, const Color& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Pixels of the square of `radius` round a point that pass `test`.
template <class Test>
int CountAround(const Image& image, const Vec2& point, int radius, Test test) {
  // The square has 2 * radius + 1 pixels a side, so radius 6 gives 13 * 13 = 169 pixels. Nothing
  // is clipped at the picture's edges: callers pick points whose whole square lies inside.
  int count = 0;
  for (int y = static_cast<int>(point.y) - radius; y <= static_cast<int>(point.y) + radius; ++y) {
    for (int x = static_cast<int>(point.x) - radius; x <= static_cast<int>(point.x) + radius; ++x) {
      if (test(image.Pixel(x, y))) ++count;
    }
  }
  return count;
}

// The showcase scene as loaded headless: where its objects appear on the screen.
class ShowcaseLayout {
 public:
  // Loads the same shipped assets and scene as the executable, but inside the test process. A data
  // error marks the test as failed without stopping it. No frames are stepped here, while the
  // picture is taken after 60, so positions suit only objects that stay where the scene puts them.
  ShowcaseLayout() {
    for (const engine::DataError& error : world_.Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
    world_.Start(kEngineSandboxScene);
  }

  // Drops the depth. The result can index the picture directly because both count pixels from the
  // bottom left.
  Vec2 ScreenOf(const Vec3& world) const {
    const Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  // `path` is a root's name, then the names below it ("Primitives/Crate").
  Vec3 PositionOf(std::string_view path) const {
    // Without a slash, find returns npos and substr yields the whole path, which is how "Title"
    // names a root.
    const std::string_view rootName = path.substr(0, path.find('/'));
    for (engine::SceneObject* root : world_.Scenes().ActiveScene().Roots()) {
      if (root->Name() != rootName) continue;
      if (rootName == path) return root->GetTransform().Position();
      // For "Primitives/Crate" the root name has 10 letters, so the search below it starts at
      // character 11 with "Crate". If this root lacks the child, the loop goes on to any other
      // root of the same name.
      if (const engine::Transform* found = root->GetTransform().Find(path.substr(rootName.size() + 1))) {
        return found->Position();
      }
    }
    throw std::runtime_error("the showcase has no " + std::string(path));
  }
  Color FogColor() const { return engine::RenderSettings::FogColor(); }
  const engine::LineRenderer& Rope() const { return *engine::FindObjectOfType<engine::LineRenderer>(); }

 private:
  // Mutable so that the const lookups can still go through Scenes().
  mutable testing_support::TestWorld world_;
};

TEST(Screenshot, TheGamesFirstSceneIsAPortraitPicture) {
  const TemporaryFolder folder;
  const Image picture = Screenshot(0, folder);
  EXPECT_EQ(picture.Width(), 540);
  EXPECT_EQ(picture.Height(), 960);
}

TEST(Screenshot, TheShowcaseShowsSkyFogPrimitivesParticlesARopeAndText) {
  const TemporaryFolder folder;
  const Image picture = Screenshot(kEngineSandboxScene, folder);
  const ShowcaseLayout layout;
  // Fatal, because the fixed sample position below makes sense only at this width.
  ASSERT_EQ(picture.Width(), 540);

  // Row 955 of 960 is near the top, since y grows upwards.
  const Color zenith = picture.Pixel(270, 955);
  EXPECT_GT(zenith.b, zenith.r + 0.25f) << "the sky is blue at the top";

  const Color nearPillar = picture.Pixel(static_cast<int>(layout.ScreenOf(layout.PositionOf("Pillars/Left 1")).x),
                                         static_cast<int>(layout.ScreenOf(layout.PositionOf("Pillars/Left 1")).y));
  const Vec2 farPillarPoint = layout.ScreenOf(layout.PositionOf("Pillars/Left 4"));
  const Color farPillar = picture.Pixel(static_cast<int>(farPillarPoint.x), static_cast<int>(farPillarPoint.y));
  EXPECT_GT(Distance(nearPillar, layout.FogColor()), 0.15f) << "a near pillar keeps its own colour";
  EXPECT_LT(Distance(farPillar, layout.FogColor()), 0.08f) << "a far pillar fades into the fog";

  struct Painted {
    const char* name;
    int channel;
  };
  for (const Painted painted : {Painted{"Primitives/Crate", 0}, Painted{"Primitives/Ball", 1}, Painted{"Primitives/Drum", 2}}) {
    const Vec2 point = layout.ScreenOf(layout.PositionOf(painted.name));
    // The channel must exceed the other two together: (0.6, 0.2, 0.3) passes with 0.6 against 0.5,
    // (0.6, 0.4, 0.4) fails against 0.8. Needing more than 150 of 169 pixels leaves little room
    // for outlines or a shifted object.
    const int lit = CountAround(picture, point, 6, [&](const Color& c) {
      const float own = painted.channel == 0 ? c.r : painted.channel == 1 ? c.g : c.b;
      return own > 0.4f && own > Brightness(c) - own;
    });
    EXPECT_GT(lit, 150) << painted.name << " is drawn in its paint";
  }

  // The sparks fly up to a metre or two above their emitter, added onto what is behind.
  const Vec2 spray = layout.ScreenOf(layout.PositionOf("Fountain") + Vec3(0.0f, 1.5f, 0.0f));
  // The limit on blue keeps white highlights out of the count.
  const int sparks = CountAround(picture, spray, 40, [](const Color& c) { return c.r > 0.95f && c.b < 0.75f; });
  EXPECT_GT(sparks, 40) << "bright orange sparks";

  const engine::LineRenderer& rope = layout.Rope();
  // Halfway between the first two points of the line, so the rope must run straight between them
  // to pass here.
  const Vec2 ropeMiddle = layout.ScreenOf((rope.GetPosition(0) + rope.GetPosition(1)) * 0.5f);
  EXPECT_GT(CountAround(picture, ropeMiddle, 3, [](const Color& c) { return Brightness(c) < 1.3f; }), 5)
      << "the dark rope crosses the bright background";

  const Vec2 title = layout.ScreenOf(layout.PositionOf("Title"));
  // The tolerance admits letter pixels blended slightly with the background, but not their faint
  // edges.
  const int letters = CountAround(picture, title, 30, [](const Color& c) {
    return Distance(c, Color(1.0f, 0.816f, 0.251f)) < 0.12f;
  });
  EXPECT_GT(letters, 150) << "the golden title";
}

}  // namespace
