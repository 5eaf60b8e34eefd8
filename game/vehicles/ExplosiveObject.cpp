/*
 * Counts hits down and swaps the object for debris when none are left. Contacts and
 * ExplodeImmediate set the count first and then call the virtual Explode, so a subclass's override
 * sees those hits too. The count and the exploded flag are shared with the subclasses, and both
 * must be kept up by whoever replaces Explode.
 */
#include "game/vehicles/ExplosiveObject.h"

#include <cmath>
#include <string>

#include "engine/assets/AssetCodecs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/Log.h"

namespace Brenvik {

void ExplosiveObject::Describe(engine::TypeBuilder<ExplosiveObject>& type) {
  type.Field("_parts", &ExplosiveObject::_parts)
      .Field("_cameraShakeConfig", &ExplosiveObject::_cameraShakeConfig)
      .Field("_onCameraShake", &ExplosiveObject::_onCameraShake)
      .Field("_force", &ExplosiveObject::_force)
      .Field("_noHits", &ExplosiveObject::_noHits)
      .Field("onDestroy", &ExplosiveObject::onDestroy);
}

void ExplosiveObject::Awake() {
  if (_noHits >= 1.0f && std::floor(_noHits) == _noHits) return;
  // Rounds up to a usable count: 2.5 becomes 3, 0.3 and -4 become 1, and an infinity or NaN
  // becomes 1.
  const float counted = std::isfinite(_noHits) ? std::fmax(1.0f, std::ceil(_noHits)) : 1.0f;
  Systems::Utility::Log::Error(
      "ExplosiveObject on \"" + Owner().HierarchyPath() + "\": _noHits must be a whole number of at least 1, got " +
      Systems::Utility::Log::Text(_noHits) + "; it counts as " + Systems::Utility::Log::Text(counted));
  _noHits = counted;
}

void ExplosiveObject::OnCollisionEnter(const engine::Collision& collision) { OnContact(collision); }

void ExplosiveObject::OnContact(const engine::Collision& collision) {
  const engine::Transform& other = *collision.transform;
  if ((!other.CompareTag("Player") && !other.CompareTag("Boss")) || _exploded) return;
  // With one hit left, the Explode below is the last one, and subclasses that test for exactly 1
  // react to it as well.
  _noHits = 1.0f;
  RaiseCameraShake(_onCameraShake, _cameraShakeConfig);
  // A collision can come without contact points; the object's own position then stands in.
  Explode(collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point);
}

void ExplosiveObject::Explode(const engine::Vec3& /*hit*/) {
  _noHits -= 1.0f;
  // The count may go on falling below zero while the object waits to be removed, so the flag is
  // what stops a second explosion.
  if (_noHits > 0.0f || _exploded) return;
  // Set before the listeners run, so that one that hits this object again gets no further than the
  // check above.
  _exploded = true;
  engine::Transform& transform = GetTransform();
  // Without a debris template the object still goes the whole way: haptic, listeners, gone.
  engine::SceneObject* debris =
      _parts != nullptr ? &engine::Instantiate(*_parts, transform.Position(), transform.Rotation(), transform.Parent())
                        : nullptr;
  engine::Haptics::MediumImpact();
  if (debris != nullptr) {
    // Instantiate was given place, rotation and parent but no scale, so the object's scale is
    // handed on here.
    debris->GetTransform().SetLocalScale(transform.LocalScale());
    ThrowDebris(*debris);
  }
  onDestroy.Invoke();
  engine::Destroy(&Owner());
}

void ExplosiveObject::ThrowDebris(engine::SceneObject& debris) const {
  for (std::size_t i = 0; i < debris.ChildCount(); ++i) {
    engine::SceneObject& piece = debris.Child(i);
    auto* body = piece.GetComponent<engine::Rigidbody>();
    // Pieces without a rigid body stay where the template put them.
    if (body == nullptr) continue;
    // Centred on the piece itself: each piece flies off along the line from its pivot to its
    // centre of mass (straight up when they coincide).
    body->AddExplosionForce(_force * body->Mass(), piece.GetTransform().Position(), 1.0f);
  }
}

void ExplosiveObject::ExplodeImmediate(float power) {
  // Zero is a special value, not an empty hit: it leaves one hit, which Explode then takes.
  if (power == 0.0f) {
    _noHits = 1.0f;
  } else {
    _noHits -= power;
  }
  Explode(GetTransform().Position());
}

IRONCOURSE_TYPE(ExplosiveObject, engine::Component);

}  // namespace Brenvik
