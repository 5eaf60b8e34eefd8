#pragma once

// Hands contact and trigger events to the components that listen (engine-internal). An event
// goes to the components of the collider's object and, when it belongs to a body on another
// object, to those of the body's object; only components that are enabled, on an active object
// and not being destroyed hear it.

#include <cstdint>
#include <span>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

// In this order: they index the hook tables.
enum class PairPhase { Enter, Stay, Exit };

// A contact point as Bullet found it, its normal pointing towards the pair's first collider.
struct ContactSample {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float separation = 0.0f;
};

// One side of a pair: a collider and the body it belongs to (nullptr when static).
struct PairSide {
  Collider* collider = nullptr;
  Rigidbody* body = nullptr;
};

// The callback bits (kCallbackCollision, kCallbackTrigger) of the components that would hear an
// event on this side now.
std::uint32_t ListenerCallbacks(const PairSide& side);
void SendTriggerEvent(PairPhase phase, const PairSide& self, const PairSide& other);
// `samples` deepest first; `selfIsFirst` tells which way their normals point.
void SendCollisionEvent(PairPhase phase, const PairSide& self, const PairSide& other,
                        std::span<const ContactSample> samples, bool selfIsFirst);

}  // namespace engine
