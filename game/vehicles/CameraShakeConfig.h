#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Event.h"

namespace Brenvik {

// How hard a camera shake is: how long, how far and how many shakes a second. Every raiser of the
// camera shake channel sends its own config's triple.
class CameraShakeConfig : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<CameraShakeConfig>& type);

  // (duration, strength, vibrato), the vibrato as a float.
  engine::Vec3 GetConfig() const;

 private:
  float _duration = 0.0f;
  float _strength = 0.0f;
  int _vibrato = 0;
};

// Raises `channel` with the triple of `config`; nothing when either is unset.
void RaiseCameraShake(Systems::Core::Events::Vector3Event* channel, const CameraShakeConfig* config);

}  // namespace Brenvik
