/*
 * Checks the built-in meshes: their size, the winding of their triangles, their normals and their
 * chain of coarser versions. The parameterised tests run once for each Shape listed at the
 * instantiation, which pairs a primitive with its expected full size. A new primitive is covered
 * by adding a row there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Primitives.h"

namespace {

using engine::Mesh;
using engine::PrimitiveType;
using engine::Vec3;

// The size is the full extent along each axis, not half of it; a flat shape has 0 on the axis it
// lacks.
struct Shape {
  PrimitiveType type;
  Vec3 size;
};

class Primitives : public ::testing::TestWithParam<Shape> {};

// Back faces are culled, so a triangle wound the wrong way is a hole in the mesh: every
// triangle must wind clockwise seen from where its normals point.
void ExpectWoundTowardsNormals(const Mesh& mesh) {
  const auto& p = mesh.Positions();
  const auto& n = mesh.Normals();
  const auto& indices = mesh.Indices();
  ASSERT_EQ(indices.size() % 3, 0u);
  ASSERT_GT(indices.size(), 0u);
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    const std::uint32_t a = indices[i];
    const std::uint32_t b = indices[i + 1];
    const std::uint32_t c = indices[i + 2];
    // With a = (0,0,0), b = (0,1,0) and c = (1,0,0) the cross product is (0,0,-1), which agrees
    // with a normal pointing back. Summing the three corner normals copes with smooth shapes, and
    // the strict comparison also rejects triangles without area.
    const Vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    ASSERT_GT(glm::dot(face, n[a] + n[b] + n[c]), 0.0f) << "triangle " << i / 3;
  }
  for (const Vec3& normal : n) ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
  EXPECT_EQ(mesh.Uvs().size(), p.size());
}

TEST_P(Primitives, HaveTheUsualSize) {
  const engine::Bounds& bounds = engine::Primitive(GetParam().type)->LocalBounds();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(bounds.Size()[axis], GetParam().size[axis], 1e-4f) << "axis " << axis;
  }
}

TEST_P(Primitives, FrontFacesWindClockwiseTowardsTheirNormalsAtEveryDetail) {
  // Follows the chain down to the mesh without a coarser version, so a hole in a rarely drawn one
  // is found too.
  for (const Mesh* mesh = engine::Primitive(GetParam().type).get(); mesh != nullptr; mesh = mesh->LowerDetail().get()) {
    ExpectWoundTowardsNormals(*mesh);
  }
}

TEST_P(Primitives, CoarserVersionsOfTheSameSizeAreDrawnWhenTheShapeLooksSmall) {
  const Mesh& finest = *engine::Primitive(GetParam().type);
  EXPECT_EQ(&finest.ForScreenRadius(200.0f), &finest);
  // Some shapes may have no coarser version, and then there is nothing to compare.
  if (!finest.LowerDetail()) return;
  const Mesh& smallest = finest.ForScreenRadius(2.0f);
  EXPECT_LT(smallest.Positions().size(), finest.Positions().size());
  // Six sides round span 0.87 across their flats where a circle spans 1.
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(smallest.LocalBounds().Size()[axis], finest.LocalBounds().Size()[axis], 0.14f);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, Primitives,
                         ::testing::Values(Shape{PrimitiveType::Cube, {1, 1, 1}}, Shape{PrimitiveType::Sphere, {1, 1, 1}},
                                           Shape{PrimitiveType::Cylinder, {1, 2, 1}},
                                           Shape{PrimitiveType::Capsule, {1, 2, 1}},
                                           Shape{PrimitiveType::Plane, {10, 0, 10}},
                                           Shape{PrimitiveType::Quad, {1, 1, 0}}, Shape{PrimitiveType::Cone, {1, 1, 1}}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                           // The enum's name becomes part of the test's name, so a failure tells
                           // which shape it was. Names must be unique and made of letters, digits
                           // or underscores.
                           return std::string(engine::EnumName(shape.param.type));
                         });

TEST(Primitives, AQuadFacesACameraLookingAlongForwardAndAPlaneFacesUp) {
  for (const Vec3& normal : engine::Primitive(PrimitiveType::Quad)->Normals()) EXPECT_EQ(normal, engine::Directions::Back);
  for (const Vec3& normal : engine::Primitive(PrimitiveType::Plane)->Normals()) EXPECT_EQ(normal, engine::Directions::Up);
}

}  // namespace
