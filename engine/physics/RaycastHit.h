#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Where a ray met a collider. The pointers stay valid until the end of the frame at least (the
// engine destroys objects only then); keep a Ref to hold on longer.
struct RaycastHit {
  Vec3 point{0.0f};
  // The surface normal at the point, of unit length.
  Vec3 normal{0.0f};
  // From the ray's origin to the point.
  float distance = 0.0f;
  Collider* collider = nullptr;
  // The collider's own transform.
  Transform* transform = nullptr;
  // The body the collider belongs to, or nullptr for a static collider.
  Rigidbody* rigidbody = nullptr;
};

}  // namespace engine
