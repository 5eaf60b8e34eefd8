#pragma once

#include "engine/core/Enum.h"
#include "engine/render/Mesh.h"

namespace engine {

// The shapes every scene is made of, in the sizes game engines usually give them:
//   Cube      1 × 1 × 1, centred
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 2 (y from −1 to 1)
//   Capsule   diameter 1, height 2, round ends
//   Plane     10 × 10 on the XZ plane, facing +Y, 10 × 10 squares
//   Quad      1 × 1 on the XY plane, facing −Z (towards a camera looking along +Z)
//   Cone      base diameter 1 at y = −0.5, tip at y = 0.5
enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad, Cone };
IRONCOURSE_ENUM(PrimitiveType, Cube, Sphere, Cylinder, Capsule, Plane, Quad, Cone)

// The shared mesh of a primitive, made on first use.
const MeshPointer& Primitive(PrimitiveType type);

}  // namespace engine

namespace engine {

// A mesh in data is a primitive's name: "mesh": "Cube".
template <>
struct Codec<MeshPointer> : PlainCopy<MeshPointer> {
  static void Read(MeshPointer& value, const Json& json, ReadContext& context) {
    PrimitiveType type = PrimitiveType::Cube;
    Codec<PrimitiveType>::Read(type, json, context);
    value = Primitive(type);
  }
  static Json Write(const MeshPointer& value) { return value != nullptr ? Json(value->Name()) : Json(nullptr); }
  static Json Schema() { return Codec<PrimitiveType>::Schema(); }
};

}  // namespace engine
