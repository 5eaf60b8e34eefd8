#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

namespace Brenvik {

// A structure that falls apart when something strikes it faster than `_velocityMagnitude`: every
// part gets a rigid body of its own, and nine parts in ten (the root among them, at the same odds)
// are gone two seconds later. It breaks once; the component then removes itself.
class Tower final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Tower>& type);

  void OnCollisionEnter(const engine::Collision& collision) override;

  bool Broken() const { return broken_; }

 private:
  void BreakApart();

  float _velocityMagnitude = 0.0f;

  // The removal of the component waits for the end of the frame, and a second contact in the
  // same frame must not break the tower again.
  bool broken_ = false;
};

}  // namespace Brenvik
