/*
 * Checks what a renderer hands over for drawing, without drawing it. Cubes are placed in a test
 * world, Collect turns them into MeshDraw entries in a DrawList, and the tests read colours,
 * textures and parameters from there. Values come from the shared material unless a property block
 * on the renderer overrides them. The last tests cover the list itself, which groups opaque draws
 * into batches and orders blended ones by depth.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::DrawList;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vec3;
namespace properties = engine::ShaderProperties;

// Puts a unit cube into the current world, so a world must exist. The renderer refers to the
// material instead of copying it, which lets several cubes share one and see its later changes.
MeshRenderer& AddCube(const Vec3& position, Material* material, const Vec3& scale = Vec3(1.0f)) {
  SceneObject& object = SceneObject::Create("Cube");
  object.GetTransform().SetPosition(position);
  object.GetTransform().SetLocalScale(scale);
  MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
  renderer.SetMesh(engine::Primitive(PrimitiveType::Cube));
  renderer.SetSharedMaterial(material);
  return renderer;
}

// A camera at the origin looking along +Z, 60 degrees of vertical view, far plane at 100.
class RendererFixture : public ::testing::Test {
 protected:
  RendererFixture() {
    camera_ = &SceneObject::Create("Camera").AddComponent<Camera>();
    camera_->SetFarClipPlane(100.0f);
    material_.SetBaseColor(Color(1.0f, 0.0f, 0.0f));
  }

  // What the renderer hands to the draw list for the camera.
  engine::MeshDraw Drawn(const MeshRenderer& renderer) {
    DrawList list;
    renderer.Collect(list, camera_->View());
    // An ASSERT can't be used in a function that returns a value, so a wrong count is recorded
    // here and the next line falls back to an empty draw instead of reading from an empty list.
    EXPECT_EQ(list.Opaque().size(), 1u);
    return list.Opaque().empty() ? engine::MeshDraw{} : list.Opaque().front();
  }

  // Members are built before the constructor's body runs, so the world is ready when the camera
  // object is created in it.
  testing_support::TestWorld world_;
  Camera* camera_ = nullptr;
  Material material_;
};

TEST_F(RendererFixture, VisibleFromTheCameraOnlyInsideItsView) {
  struct Case {
    const char* where;
    Vec3 position;
    bool visible;
  };
  // The cubes reach 0.5 from their centre. The one at z = 100.2 starts at 99.7, inside the far
  // plane, while the one at 102 starts at 101.5. At distance 10 the view reaches 10 * tan(30°) =
  // 5.77 up, so a cube centred at 6.2 still dips in with its lower edge at 5.7, and one at 7.0
  // does not.
  const Case cases[] = {
      {"straight ahead", {0.0f, 0.0f, 10.0f}, true},
      {"behind", {0.0f, 0.0f, -10.0f}, false},
      {"beyond the far plane", {0.0f, 0.0f, 102.0f}, false},
      {"across the far plane", {0.0f, 0.0f, 100.2f}, true},
      {"before the near plane", {0.0f, 0.0f, -0.3f}, false},
      {"off to the right", {12.0f, 0.0f, 10.0f}, false},
      {"overlapping the top edge", {0.0f, 6.2f, 10.0f}, true},
      {"above the top edge", {0.0f, 7.0f, 10.0f}, false},
  };
  for (const Case& c : cases) {
    const MeshRenderer& renderer = AddCube(c.position, &material_);
    EXPECT_EQ(renderer.IsVisibleFrom(*camera_), c.visible) << c.where;
  }
}

TEST_F(RendererFixture, TheCullingMaskHidesLayers) {
  MeshRenderer& renderer = AddCube({0.0f, 0.0f, 10.0f}, &material_);
  // The cube stands straight ahead of the camera, so the mask alone decides whether it is visible.
  renderer.Owner().SetLayer(9);
  camera_->SetCullingMask(engine::LayerMask::Of(0));
  EXPECT_FALSE(renderer.IsVisibleFrom(*camera_));
  camera_->SetCullingMask(engine::LayerMask::Everything());
  EXPECT_TRUE(renderer.IsVisibleFrom(*camera_));
}

TEST_F(RendererFixture, WorldBoundsFollowTheTransform) {
  MeshRenderer& renderer = AddCube({1.0f, 2.0f, 3.0f}, &material_, {2.0f, 4.0f, 1.0f});
  // The cube turns about its own position, so its centre must stay put while the extents along X
  // and Z change places.
  renderer.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  const engine::Bounds bounds = renderer.WorldBounds();
  EXPECT_NEAR(bounds.center.x, 1.0f, 1e-5f);
  EXPECT_NEAR(bounds.center.z, 3.0f, 1e-5f);
  // Turned a quarter round Y, the box is 1 wide and 2 deep.
  EXPECT_NEAR(bounds.Size().x, 1.0f, 1e-5f);
  EXPECT_NEAR(bounds.Size().y, 4.0f, 1e-5f);
  EXPECT_NEAR(bounds.Size().z, 2.0f, 1e-5f);
}

TEST_F(RendererFixture, APropertyBlockOverridesAndAnEmptyBlockRestores) {
  engine::Texture flash(5, 5);
  MeshRenderer& renderer = AddCube({0.0f, 0.0f, 10.0f}, &material_);
  MeshRenderer& neighbour = AddCube({2.0f, 0.0f, 10.0f}, &material_);
  MaterialPropertyBlock block;
  block.SetColor("_BaseColor", Color(0.0f, 1.0f, 0.0f));
  block.SetTexture("_BaseMap", &flash);
  block.SetFloat("Progress", 2.5f);
  renderer.SetPropertyBlock(block);

  const engine::MeshDraw overridden = Drawn(renderer);
  EXPECT_EQ(overridden.color, engine::Vec4(0.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_EQ(overridden.baseMap, &flash);
  // The float named "Progress" reaches the shader in the x component of the draw's parameters.
  EXPECT_EQ(overridden.params.x, 2.5f);
  EXPECT_EQ(Drawn(neighbour).color, engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f)) << "the material itself is unchanged";

  // Setting an empty block removes the overrides, and the draw falls back to the material's red,
  // no texture and the default of 0.
  renderer.SetPropertyBlock(MaterialPropertyBlock{});
  const engine::MeshDraw restored = Drawn(renderer);
  EXPECT_EQ(restored.color, engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(restored.baseMap, nullptr);
  EXPECT_EQ(restored.params.x, 0.0f);
  EXPECT_FALSE(renderer.HasPropertyBlock());
}

TEST_F(RendererFixture, ABlockReadBackCanBeChangedAndSetAgain) {
  MeshRenderer& renderer = AddCube({0.0f, 0.0f, 10.0f}, &material_);
  MaterialPropertyBlock block;
  // A renderer that has no block yields an empty one, so reading, changing and setting again works
  // without checking first.
  renderer.GetPropertyBlock(block);
  EXPECT_TRUE(block.IsEmpty());
  // The id from PropertyToID and the plain name used below reach the same property.
  block.SetFloat(engine::Shader::PropertyToID("Progress"), 1.0f);
  renderer.SetPropertyBlock(block);
  renderer.GetPropertyBlock(block);
  block.SetFloat("Progress", 3.0f);
  // The block was changed to 3 after it had been set, yet the draw still has 1: a change takes
  // effect only when the block is set again.
  EXPECT_EQ(Drawn(renderer).params.x, 1.0f) << "the renderer keeps its own copy";
  renderer.SetPropertyBlock(block);
  EXPECT_EQ(Drawn(renderer).params.x, 3.0f);
}

TEST_F(RendererFixture, MaterialChangesReachEveryRendererThatSharesIt) {
  material_.SetMainTextureScale({1.0f, 4.0f});
  MeshRenderer& first = AddCube({0.0f, 0.0f, 10.0f}, &material_);
  MeshRenderer& second = AddCube({2.0f, 0.0f, 10.0f}, &material_);
  // Both cubes already exist when the material changes, so the new colour must be read at
  // collection and not remembered from when the material was assigned.
  material_.SetBaseColor(Color(0.0f, 0.0f, 1.0f));
  material_.SetMainTextureOffset(material_.MainTextureOffset() + engine::Vec2(0.0f, 0.5f));
  EXPECT_EQ(Drawn(first).color, engine::Vec4(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(Drawn(second).material->MainTextureOffset(), engine::Vec2(0.0f, 0.5f));
}

TEST(MaterialProperties, MainTexIsTheBaseMapAndUnsetValuesHaveDefaults) {
  Material material;
  engine::Texture texture(2, 2);
  material.SetTexture("_MainTex", &texture);
  // "_MainTex" and "_BaseMap" are two names for one slot, so a texture set through one is read
  // through the other.
  EXPECT_EQ(material.GetTexture("_BaseMap"), &texture);
  EXPECT_EQ(material.MainTexture(), &texture);
  // Nothing has set these: a colour defaults to white, a float to 0 and a texture to null.
  EXPECT_EQ(material.GetColor(properties::kColorB), Color::White());
  EXPECT_EQ(material.GetFloat("Progress"), 0.0f);
  EXPECT_EQ(material.GetTexture("_Other"), nullptr);
  EXPECT_FALSE(material.HasProperty("_Other"));
  EXPECT_EQ(engine::Shader::PropertyToID("_ColorB"), properties::kColorB);
}

TEST_F(RendererFixture, OpaqueDrawsSortIntoBatchesByMeshMaterialAndTexture) {
  Material other;
  engine::Texture texture(2, 2);
  DrawList list;
  const auto add = [&](Material* material, const engine::Texture* map, PrimitiveType mesh) {
    engine::MeshDraw draw;
    draw.material = material;
    draw.baseMap = map;
    draw.mesh = engine::Primitive(mesh).get();
    list.AddMesh(draw, 1.0f);
  };
  add(&material_, nullptr, PrimitiveType::Cube);
  add(&other, nullptr, PrimitiveType::Cube);
  add(&material_, &texture, PrimitiveType::Cube);
  add(&material_, nullptr, PrimitiveType::Sphere);
  add(&material_, nullptr, PrimitiveType::Cube);
  add(&other, nullptr, PrimitiveType::Cube);
  // Six draws make four distinct combinations of material, texture and mesh. In the order they
  // were added no two neighbours match, which would give six batches; sorting brings the two equal
  // pairs together.
  list.Sort();
  // The loop counts the places where a batch ends and another begins, so the first batch is
  // counted up front.
  int batches = 1;
  for (std::size_t i = 1; i < list.Opaque().size(); ++i) {
    if (!DrawList::SameBatch(list.Opaque()[i - 1], list.Opaque()[i])) ++batches;
  }
  EXPECT_EQ(batches, 4);
}

TEST_F(RendererFixture, BlendedDrawsGoFarthestFirst) {
  Material glass;
  glass.SetBlend(engine::BlendMode::Alpha);
  // The distances 5, 20, 10 are in neither rising nor falling order, so the right result can't
  // come from the order of creation.
  AddCube({0.0f, 0.0f, 5.0f}, &glass);
  AddCube({0.0f, 0.0f, 20.0f}, &glass);
  AddCube({0.0f, 0.0f, 10.0f}, &glass);
  DrawList list;
  for (const engine::Renderer* renderer : engine::Renderer::AllRenderers()) renderer->Collect(list, camera_->View());
  list.Sort();
  ASSERT_EQ(list.TransparentOrder().size(), 3u);
  // Alpha blending keeps the cubes out of the opaque list, whose sorting by batch would ignore the
  // depth order that blending needs.
  EXPECT_TRUE(list.Opaque().empty());
  EXPECT_FLOAT_EQ(list.TransparentOrder()[0].depth, 20.0f);
  EXPECT_FLOAT_EQ(list.TransparentOrder()[2].depth, 5.0f);
}

}  // namespace
