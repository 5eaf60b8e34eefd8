#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/level/IStartableTransform.h"

namespace Brenvik {

// A part that turns into place when its platform or vehicle wakes (a barrier that swings open, a
// gun that swings round): a turn of the local rotation to `_finalRotation` (Euler degrees) in
// `_duration` seconds, the shortest way.
class IStartableRotate final : public engine::Component, public IStartableTransform {
 public:
  static void Describe(engine::TypeBuilder<IStartableRotate>& type);

  void Activate(engine::Transform& t) override;

 private:
  engine::Vec3 _finalRotation{0.0f};
  float _duration = 0.0f;
};

}  // namespace Brenvik
