// Copies of vectors with one component replaced, random vectors, texture coordinates.

#include "engine/core/Random.h"
#include "game/core/utility/Vector2Extensions.h"
#include "game/core/utility/Vector3Extensions.h"

namespace Brenvik::Systems::Utility {

// Despite the name, the argument stays as it is: the change exists only in the returned vector, so
// a caller has to use the result.
engine::Vec2 Vector2Extensions::SetX(const engine::Vec2& vector, float x) { return {x, vector.y}; }
engine::Vec2 Vector2Extensions::SetY(const engine::Vec2& vector, float y) { return {vector.x, y}; }
float Vector2Extensions::Random(const engine::Vec2& range) { return engine::Random::Range(range.x, range.y); }

// Moves the origin from the texture's corner to its centre. Coordinates are in the units of
// `size`, not 0 to 1: for size (256, 128), (0, 0) becomes (-128, -64).
engine::Vec2 Vector2Extensions::TextureCoordToLocalPosition(const engine::Vec2& coordinate, const engine::Vec2& size) {
  return coordinate - size / 2.0f;
}

// The inverse of TextureCoordToLocalPosition: for the same size, (-128, -64) becomes (0, 0) again.
engine::Vec2 Vector2Extensions::LocalPositionToTextureCoord(const engine::Vec2& local, const engine::Vec2& size) {
  return local + size / 2.0f;
}

engine::Vec3 Vector3Extensions::SetX(const engine::Vec3& vector, float x) { return {x, vector.y, vector.z}; }
engine::Vec3 Vector3Extensions::SetY(const engine::Vec3& vector, float y) { return {vector.x, y, vector.z}; }
engine::Vec3 Vector3Extensions::SetZ(const engine::Vec3& vector, float z) { return {vector.x, vector.y, z}; }

// One draw for each component, so the result can lie anywhere in the box between `a` and `b`, not
// only on the line joining them.
engine::Vec3 Vector3Extensions::Random(const engine::Vec3& a, const engine::Vec3& b) {
  const float x = engine::Random::Range(a.x, b.x);
  const float y = engine::Random::Range(a.y, b.y);
  const float z = engine::Random::Range(a.z, b.z);
  return {x, y, z};
}

}  // namespace Brenvik::Systems::Utility
