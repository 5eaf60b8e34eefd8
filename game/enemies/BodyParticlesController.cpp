/*
 * Answers the first touch of an object tagged "Player" by spawning a burst effect and destroying
 * the referenced body. Only `_body` is destroyed here, so the `_exploded` flag is what keeps later
 * contacts from bursting again.
 */
#include "game/enemies/BodyParticlesController.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "game/level/LevelParent.h"

namespace Brenvik {

void BodyParticlesController::Describe(engine::TypeBuilder<BodyParticlesController>& type) {
  type.RequiredField("_bodyExplosionParticles", &BodyParticlesController::_bodyExplosionParticles)
      .RequiredField("_body", &BodyParticlesController::_body);
}

void BodyParticlesController::OnCollisionEnter(const engine::Collision& collision) {
  if (_exploded || !collision.transform->CompareTag("Player")) return;
  // Without an effect the body still goes and the burst counts as done.
  if (_bodyExplosionParticles != nullptr) {
    const engine::Transform& transform = GetTransform();
    engine::Instantiate(*_bodyExplosionParticles, transform.Position(), transform.Rotation(), LevelParent::Get());
  }
  _exploded = true;
  engine::Destroy(_body.Get());
}

IRONCOURSE_TYPE(BodyParticlesController, engine::Component);

}  // namespace Brenvik
