/*
 * Reveals a tank's parts in list order, one for each blow of the builder. Build picks the current
 * part, turns the builder and schedules Reveal, which spawns the puff, starts one height tween per
 * renderer and only then moves _currentPart on. The part number and its renderers travel with the
 * delayed call, so Reveal does not depend on what _currentPart has become by then.
 */
#include "game/player/TankBuilding.h"

#include <algorithm>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/render/Shader.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {
namespace {

// How long the puff of a part stays.
constexpr float kParticlesLifetime = 2.5f;

}  // namespace

void TankBuilding::Describe(engine::TypeBuilder<TankBuilding>& type) {
  type.RequiredField("_parts", &TankBuilding::_parts)
      .Field("_particles", &TankBuilding::_particles)
      .Field("_playerAnimator", &TankBuilding::_playerAnimator)
      .Field("_duration", &TankBuilding::_duration)
      .Field("_delay", &TankBuilding::_delay)
      .Method("Build", &TankBuilding::Build);
}

// Looked up once here, since the reveal writes the property at every tween step.
void TankBuilding::Awake() { progress_ = engine::Shader::PropertyToID("Progress"); }

void TankBuilding::Build() {
  // Blows after the last part are ignored.
  if (_currentPart >= static_cast<int>(_parts.size())) return;
  const int part = _currentPart;
  engine::SceneObject* target = _parts[static_cast<std::size_t>(part)].Get();
  if (target == nullptr) return;
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  for (engine::MeshRenderer* renderer : target->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    renderers.emplace_back(renderer);
  }
  if (_playerAnimator) {
    engine::Transform& builder = _playerAnimator->GetTransform();
    const engine::Vec3 at = target->GetTransform().Position();
    // The builder's own height replaces the part's, so it turns without tilting: for a part at (2,
    // 5, 3) and a builder at height 1 it looks at (2, 1, 3).
    builder.LookAt(engine::Vec3(at.x, builder.Position().y, at.z));
    _playerAnimator->Play("Hit");
  }
  // Tied to the building: a scene that goes before the blow lands takes the step along.
  engine::Scheduler::CallDelayed(
      _delay, [this, part, renderers] { Reveal(part, renderers); }, Owner());
}

void TankBuilding::Reveal(int part, const std::vector<engine::Ref<engine::MeshRenderer>>& renderers) {
  const engine::SceneObject* target = _parts[static_cast<std::size_t>(part)].Get();
  if (_particles != nullptr && target != nullptr) {
    engine::SceneObject& puff =
        engine::Instantiate(*_particles, target->GetTransform().Position(), engine::kIdentityRotation);
    // Tied to the puff itself: if the puff goes earlier the call goes with it, and the captured
    // reference is not used.
    engine::Scheduler::CallDelayed(
        kParticlesLifetime, [&puff] { engine::Destroy(&puff); }, puff);
  }
  const int progress = progress_;
  for (const engine::Ref<engine::MeshRenderer>& held : renderers) {
    if (!held) continue;
    // The extra 1 lifts the final height clear of the part's top: bounds ending at 3 give a reveal
    // up to 4.
    const float top = held->WorldBounds().Max().y + 1.0f;
    // The height starts from world 0 and not from the part's lower edge, so a part placed high
    // begins to show later in the tween.
    engine::Tweens::To<float>([] { return 0.0f; },
                              [held, progress](float height) {
                                if (!held) return;
                                engine::MaterialPropertyBlock block;
                                // The renderer's present block is read first, so that writing it
                                // back changes the height and keeps its other properties.
                                held->GetPropertyBlock(block);
                                block.SetFloat(progress, height);
                                held->SetPropertyBlock(block);
                              },
                              top, _duration)
        .SetEase(engine::Ease::Linear)
        .SetLink(held->Owner());
  }
  // Two blows on one part both reveal it, and the count moves past it once.
  _currentPart = std::max(_currentPart, part + 1);
}

IRONCOURSE_TYPE(TankBuilding, engine::Component);

}  // namespace Brenvik
