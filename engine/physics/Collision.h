#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One point where two colliders touch, seen from the collider that receives the event.
struct ContactPoint {
  // Midway between the two surfaces.
  Vec3 point{0.0f};
  // Of unit length, from the other collider towards this one.
  Vec3 normal{0.0f};
  // The gap between the surfaces: negative while they overlap.
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// A contact between two colliders, as OnCollisionEnter / Stay / Exit hear it: everything is about
// the other side. The pointers are valid during the callback (keep a Ref to hold on).
struct Collision {
  Collider* collider = nullptr;
  // The other collider's body, or nullptr when it is static.
  Rigidbody* rigidbody = nullptr;
  // The other body's transform, or the other collider's own when it has no body.
  Transform* transform = nullptr;
  // Deepest first; empty on exit.
  std::vector<ContactPoint> contacts;
  // The other body's velocity minus this one's, both taken before the step that reported the
  // contact (a static side counts as still).
  Vec3 relativeVelocity{0.0f};
};

}  // namespace engine
