#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace Brenvik {

// A tank that builds itself part by part in a scripted scene. Each Build (an animation event of
// the builder's blow) turns the builder to the next part and plays its "Hit"; `_delay` later a
// puff of `_particles` goes off there and the part's renderers reveal it from the ground up over
// `_duration` seconds (their shader draws up to the height "Progress"). The next part is taken
// only once the reveal has begun, so a second blow within `_delay` addresses the same part again;
// parts are never skipped and there is no part after the last.
class TankBuilding final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TankBuilding>& type);

  void Awake() override;

  void Build();
  int CurrentPart() const { return _currentPart; }

 private:
  void Reveal(int part, const std::vector<engine::Ref<engine::MeshRenderer>>& renderers);

  std::vector<engine::Ref<engine::SceneObject>> _parts;
  const engine::Template* _particles = nullptr;
  engine::Ref<engine::Animator> _playerAnimator;
  float _duration = 0.0f;
  float _delay = 0.0f;

  int _currentPart = 0;
  int progress_ = 0;
};

}  // namespace Brenvik
