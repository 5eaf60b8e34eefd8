/*
 * Builds the meshes of the engine's basic shapes in code and keeps each one for reuse. Primitive
 * looks a type up in a static table and, on a miss, calls Make, which picks the builder for the
 * shape. Flat shapes get one mesh, while round shapes go through Round, which runs the same shape
 * function once for each entry of kDetails and links the results. The shape functions only
 * describe points and normals; MeshBuilder turns them into indexed triangles and settles their
 * winding, so no shape has to care about index order.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

// Segments round and rings from pole to pole of the round shapes, finest first; the coarser
// versions are drawn when the shape looks small.
struct Detail {
  int segments;
  int rings;
};
// The order matters: Round walks this backwards and returns the mesh built from the first entry.
// Capsule halves `rings`, so each value must be at least 2, or its grid would have no rows to
// divide by.
constexpr std::array<Detail, 3> kDetails{{{12, 8}, {8, 6}, {6, 4}}};

// Collects vertices and triangles; each triangle is wound clockwise seen from the side its
// vertex normals point to, whatever order it is given in.
class MeshBuilder {
 public:
  // Returns the index to pass to Triangle or Square. The normal may have any length except zero,
  // as it is normalised here; Cone relies on this.
  std::uint32_t Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    positions_.push_back(position);
    normals_.push_back(glm::normalize(normal));
    uvs_.push_back(uv);
    return static_cast<std::uint32_t>(positions_.size() - 1);
  }

  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    // The cross product's length is twice the triangle's area, so this drops triangles without
    // area. Grids produce them where a whole row falls on one point, at a sphere's poles or a
    // cone's tip.
    if (glm::length(face) < kEpsilon) return;
    // Only the sign of the dot product counts, so the sum of the three normals need not be
    // normalised. When the face points against them, swapping two corners turns it round.
    const Vec3 outside = normals_[a] + normals_[b] + normals_[c];
    if (glm::dot(face, outside) < 0.0f) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
  }

  // The corners must follow the outline in order, either way round, because the square is split
  // along the diagonal from a to c.
  void Square(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A grid of (columns + 1) × (rows + 1) vertices from `place(u, v)`, joined into squares.
  template <class Place>
  void Grid(int columns, int rows, Place place) {
    // Indices count from here, so one builder can hold several grids and discs, as Cylinder and
    // Capsule need.
    const auto first = static_cast<std::uint32_t>(positions_.size());
    for (int row = 0; row <= rows; ++row) {
      // The last column repeats the first one's place on round shapes, but with u = 1 instead of
      // 0. Sharing those vertices would squeeze the whole texture backwards into the last segment.
      for (int column = 0; column <= columns; ++column) {
        const Vec2 uv{static_cast<float>(column) / static_cast<float>(columns),
                      static_cast<float>(row) / static_cast<float>(rows)};
        const auto [position, normal] = place(uv);
        Vertex(position, normal, uv);
      }
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        // Vertices lie row by row. With 12 columns the stride is 13, so the square at row 1,
        // column 2 starts at first + 15, and the vertex one row further is first + 28.
        const std::uint32_t corner =
            first + static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(column);
        Square(corner, corner + 1, corner + stride + 1, corner + stride);
      }
    }
  }

  // A flat disc of `segments` at height `y` facing `facing` (+1 up, −1 down).
  void Disc(int segments, float y, float radius, float facing) {
    const Vec3 normal{0.0f, facing, 0.0f};
    // A disc has its own vertices even where its rim meets a side, since the normals differ there
    // and shared ones would smooth the edge away.
    const std::uint32_t centre = Vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(positions_.size());
    for (int i = 0; i <= segments; ++i) {
      const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
      const Vec2 direction{std::cos(angle), std::sin(angle)};
      Vertex({direction.x * radius, y, direction.y * radius}, normal, Vec2(0.5f) + direction * 0.5f);
    }
    for (int i = 0; i < segments; ++i) {
      // The order is the same for both facings; Triangle flips it where the normal asks for that.
      Triangle(centre, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i) + 1);
    }
  }

  // Moves the collected arrays into the mesh, so a builder is good for one Build. The mesh keeps
  // `lowerDetail` as its coarser version; null ends the chain.
  MeshPointer Build(std::string name, MeshPointer lowerDetail = nullptr) {
    return std::make_shared<const Mesh>(std::move(name), std::move(positions_), std::move(normals_), std::move(uvs_),
                                        std::move(indices_), std::move(lowerDetail));
  }

 private:
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<std::uint32_t> indices_;
};

struct Surface {
  Vec3 position;
  Vec3 normal;
};

// The point of a circle of the XZ plane at fraction `u` of the way round.
Vec3 Around(float u) {
  const float angle = 2.0f * kPi * u;
  return {std::cos(angle), 0.0f, std::sin(angle)};
}

MeshPointer MakeCube() {
  MeshBuilder builder;
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {-1.0f, 1.0f}) {
      Vec3 normal{0.0f};
      normal[axis] = side;
      // The tangent must not be parallel to the normal, or the cross product below would be zero.
      // Y serves the X and Z faces, and X serves the Y faces.
      const Vec3 tangent = axis == 1 ? Vec3(1.0f, 0.0f, 0.0f) : Vec3(0.0f, 1.0f, 0.0f);
      const Vec3 bitangent = glm::cross(normal, tangent);
      std::array<std::uint32_t, 4> corners{};
      const std::array<Vec2, 4> uvs{Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f), Vec2(1.0f, 1.0f), Vec2(0.0f, 1.0f)};
      for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 offset = uvs[i] - Vec2(0.5f);
        // Each face adds four vertices of its own, 24 in all, so that edges stay hard. For the +X
        // face the bitangent is +Z, and uv (0, 0) lands at (0.5, -0.5, -0.5).
        corners[i] = builder.Vertex(normal * 0.5f + bitangent * offset.x + tangent * offset.y, normal, uvs[i]);
      }
      builder.Square(corners[0], corners[1], corners[2], corners[3]);
    }
  }
  return builder.Build("Cube");
}

void Sphere(MeshBuilder& builder, const Detail& detail) {
  builder.Grid(detail.segments, detail.rings, [](const Vec2& uv) {
    // v runs from the south pole (0, latitude -90°) over the equator (0.5) to the north pole (1).
    // On a unit sphere the normal is the point itself, so halving it gives the position.
    const float latitude = kPi * (uv.y - 0.5f);
    const Vec3 normal = Around(uv.x) * std::cos(latitude) + Vec3(0.0f, std::sin(latitude), 0.0f);
    return Surface{normal * 0.5f, normal};
  });
}

void Cylinder(MeshBuilder& builder, const Detail& detail) {
  builder.Grid(detail.segments, 1, [](const Vec2& uv) {
    const Vec3 normal = Around(uv.x);
    return Surface{normal * 0.5f + Vec3(0.0f, uv.y * 2.0f - 1.0f, 0.0f), normal};
  });
  builder.Disc(detail.segments, 1.0f, 0.5f, 1.0f);
  builder.Disc(detail.segments, -1.0f, 0.5f, -1.0f);
}

void Capsule(MeshBuilder& builder, const Detail& detail) {
  // Two half spheres, 0.5 above and below the middle; the equator rows meet along a straight
  // side of height 1.
  for (const float half : {-1.0f, 1.0f}) {
    builder.Grid(detail.segments, detail.rings / 2, [half](const Vec2& uv) {
      // The upper half covers latitudes 0 to 90° and the lower one -90° to 0, so v rises with
      // height in both. At v = 0 the lower half reaches y = -0.5 - 0.5 = -1.
      const float latitude = kPi * 0.5f * (half > 0.0f ? uv.y : uv.y - 1.0f);
      const Vec3 normal = Around(uv.x) * std::cos(latitude) + Vec3(0.0f, std::sin(latitude), 0.0f);
      return Surface{normal * 0.5f + Vec3(0.0f, 0.5f * half, 0.0f), normal};
    });
  }
  builder.Grid(detail.segments, 1, [](const Vec2& uv) {
    const Vec3 normal = Around(uv.x);
    return Surface{normal * 0.5f + Vec3(0.0f, uv.y - 0.5f, 0.0f), normal};
  });
}

MeshPointer MakePlane() {
  MeshBuilder builder;
  builder.Grid(10, 10, [](const Vec2& uv) {
    return Surface{Vec3(uv.x * 10.0f - 5.0f, 0.0f, uv.y * 10.0f - 5.0f), Directions::Up};
  });
  return builder.Build("Plane");
}

MeshPointer MakeQuad() {
  MeshBuilder builder;
  builder.Grid(1, 1, [](const Vec2& uv) { return Surface{Vec3(uv.x - 0.5f, uv.y - 0.5f, 0.0f), Directions::Back}; });
  return builder.Build("Quad");
}

void Cone(MeshBuilder& builder, const Detail& detail) {
  // The side's normal leans up by the slope of the side: radius 0.5 over height 1.
  builder.Grid(detail.segments, 1, [](const Vec2& uv) {
    const Vec3 out = Around(uv.x);
    // From base to tip the side runs 0.5 inwards and 1 up, (-0.5, 1); its dot product with the
    // normal (1, 0.5) is 0. The tip is repeated for each column so that each keeps its own normal.
    return Surface{out * 0.5f * (1.0f - uv.y) + Vec3(0.0f, uv.y - 0.5f, 0.0f), out + Vec3(0.0f, 0.5f, 0.0f)};
  });
  builder.Disc(detail.segments, -0.5f, 0.5f, -1.0f);
}

// A round shape at every detail, the finest one pointing to the coarser ones.
MeshPointer Round(const char* name, void (*shape)(MeshBuilder&, const Detail&)) {
  MeshPointer coarser;
  for (auto detail = kDetails.rbegin(); detail != kDetails.rend(); ++detail) {
    MeshBuilder builder;
    shape(builder, *detail);
    coarser = builder.Build(name, coarser);
  }
  return coarser;
}

MeshPointer Make(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube:
      return MakeCube();
    case PrimitiveType::Sphere:
      return Round("Sphere", Sphere);
    case PrimitiveType::Cylinder:
      return Round("Cylinder", Cylinder);
    case PrimitiveType::Capsule:
      return Round("Capsule", Capsule);
    case PrimitiveType::Plane:
      return MakePlane();
    case PrimitiveType::Quad:
      return MakeQuad();
    case PrimitiveType::Cone:
      return Round("Cone", Cone);
  }
  return MakeCube();
}

}  // namespace

const MeshPointer& Primitive(PrimitiveType type) {
  // The enum value is the index, so the size must grow with PrimitiveType. The table lives as long
  // as the program, which keeps the returned reference valid. Filling it takes no lock, so calls
  // must not overlap.
  static std::array<MeshPointer, 7> made;
  MeshPointer& mesh = made[static_cast<std::size_t>(type)];
  if (!mesh) mesh = Make(type);
  return mesh;
}

}  // namespace engine
