/*
 * Collects a line's ribbon into a draw list and checks its geometry, texture coordinates and
 * bounds without drawing anything. The fixture holds a camera and a three-point line, and each
 * test alters the line and collects again.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using engine::DrawList;
using engine::LineRenderer;
using engine::Vec3;

class LineFixture : public ::testing::Test {
 protected:
  // The points lie at heights 0, 2 and 3, so the line is 3 units long in two pieces of unequal
  // length. The camera looks straight at it along +Z.
  LineFixture() {
    engine::SceneObject& cameraObject = engine::SceneObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera_ = &cameraObject.AddComponent<engine::Camera>();
    line_ = &engine::SceneObject::Create("Rope").AddComponent<LineRenderer>();
    line_->SetPositionCount(3);
    line_->SetPosition(0, {0.0f, 0.0f, 0.0f});
    line_->SetPosition(1, {0.0f, 2.0f, 0.0f});
    line_->SetPosition(2, {0.0f, 3.0f, 0.0f});
    line_->SetStartWidth(0.05f);
    line_->SetEndWidth(0.05f);
  }

  // Starts from an empty list each time, so repeated calls in one test do not add up.
  DrawList Collected() {
    DrawList list;
    line_->Collect(list, camera_->View());
    return list;
  }

  testing_support::TestWorld world_;
  engine::Camera* camera_ = nullptr;
  LineRenderer* line_ = nullptr;
};

TEST_F(LineFixture, ARibbonOfTheGivenWidthFacesTheCamera) {
  const DrawList list = Collected();
  ASSERT_EQ(list.Dynamics().size(), 1u);
  EXPECT_EQ(list.Dynamics().front().indexCount, 12u) << "two pieces";
  // Each piece has four vertices of its own, and the first two lie side by side across the ribbon.
  // Their difference is the width.
  for (std::size_t i = 0; i < list.Vertices().size(); i += 4) {
    const Vec3 across = list.Vertices()[i + 1].position - list.Vertices()[i].position;
    EXPECT_NEAR(glm::length(across), 0.05f, 1e-5f);
    EXPECT_NEAR(across.z, 0.0f, 1e-5f) << "across the view, not towards it";
  }
}

TEST_F(LineFixture, TheTextureStretchesOrTilesAlongTheLength) {
  // The last vertex is at the line's far end: u is 1 when stretched and 3, the length, when tiled.
  const auto endU = [&]() { return Collected().Vertices().back().uv.x; };
  EXPECT_NEAR(endU(), 1.0f, 1e-5f);
  line_->SetTextureMode(engine::LineTextureMode::Tile);
  EXPECT_NEAR(endU(), 3.0f, 1e-5f) << "once per world unit";
  engine::Material rope;
  rope.SetMainTextureScale({4.0f, 1.0f});
  line_->SetSharedMaterial(&rope);
  EXPECT_EQ(Collected().Dynamics().front().uvTransform, engine::Vec4(4.0f, 1.0f, 0.0f, 0.0f));
}

TEST_F(LineFixture, FewerThanTwoPointsDrawNothingAndPositionsOutsideAreIgnored) {
  // Index 7 is beyond the three points: the write is dropped and the read gives zero.
  line_->SetPosition(7, {1.0f, 1.0f, 1.0f});
  EXPECT_EQ(line_->GetPosition(7), Vec3(0.0f));
  line_->SetPositionCount(2);
  EXPECT_EQ(Collected().Dynamics().front().indexCount, 6u);
  line_->SetPositionCount(1);
  EXPECT_TRUE(Collected().Dynamics().empty());
}

TEST_F(LineFixture, LocalPointsFollowTheObject) {
  line_->SetUseWorldSpace(false);
  line_->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  const engine::Bounds bounds = line_->WorldBounds();
  EXPECT_NEAR(bounds.center.x, 5.0f, 1e-5f);
  // Half the width is added around the points: 0 - 0.025 at the bottom and 3 + 0.025 at the top.
  EXPECT_NEAR(bounds.Min().y, -0.025f, 1e-5f);
  EXPECT_NEAR(bounds.Max().y, 3.025f, 1e-5f);
}

}  // namespace
