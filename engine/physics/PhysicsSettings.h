#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/TagsAndLayers.h"

namespace engine {

// The project-wide physics settings: gravity, which layers collide, and whether queries see
// trigger volumes unless told otherwise. They come from the "physics" section of the project
// file (docs/physics.md); Physics changes them at run time.
class PhysicsSettings {
 public:
  static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

  static PhysicsSettings& Instance();

  // Earth gravity, every layer colliding with every layer, queries hitting triggers.
  void Reset();

  const Vec3& Gravity() const { return gravity_; }
  void SetGravity(const Vec3& gravity) { gravity_ = gravity; }
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  bool LayersCollide(int a, int b) const;
  // Symmetric: a with b is b with a. Layers outside 0..31 are ignored.
  void SetLayersCollide(int a, int b, bool collide);

 private:
  PhysicsSettings() { Reset(); }

  Vec3 gravity_{kDefaultGravity};
  bool queriesHitTriggers_ = true;
  std::array<std::uint32_t, TagsAndLayers::kLayerCount> collidesWith_{};
};

}  // namespace engine
