#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Brenvik {

// Kicks its part back along its local z axis by `_distance` and returns it, `_speed` seconds each
// way; a kick is never restarted mid-way.
class RecoilHandler final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RecoilHandler>& type);

  void Awake() override;
  void OnDestroy() override;

  void PlayRecoil();
  bool Kicking() const { return _move.IsPlaying(); }

 private:
  float _distance = 0.0f;
  float _speed = 0.0f;

  engine::Tween _move;
  float _initialPos = 0.0f;
};

}  // namespace Brenvik
