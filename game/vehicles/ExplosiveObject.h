#pragma once

#include "engine/assets/ListenerList.h"
#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"
#include "game/core/Event.h"
#include "game/vehicles/CameraShakeConfig.h"

namespace Brenvik {

// Everything that can be shot to pieces: it counts the hits it can still take, and when they are
// used up it is replaced by a template of debris pieces thrown apart, gives a haptic, tells its
// listeners and destroys itself. The tank ("Player") and a driving boss ("Boss") blow it up on
// contact, with a camera shake.
//
// `_noHits` is a whole number of at least 1 (subclasses test for exactly 1 or 0 and divide by the
// starting count); another value is reported when the object is created and rounded up.
class ExplosiveObject : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ExplosiveObject>& type);

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // One hit at world point `hit` (the base does not use the point; subclasses do).
  virtual void Explode(const engine::Vec3& hit);
  // A hit worth `power`; 0 explodes any intact object at once.
  virtual void ExplodeImmediate(float power);

  float NoHits() const { return _noHits; }
  bool Exploded() const { return _exploded; }

  // Told once, when the object explodes.
  engine::ListenerList<> onDestroy;

 protected:
  // On contact with another collider.
  virtual void OnContact(const engine::Collision& collision);

  const engine::Template* _parts = nullptr;
  CameraShakeConfig* _cameraShakeConfig = nullptr;
  Systems::Core::Events::Vector3Event* _onCameraShake = nullptr;
  float _force = 0.0f;
  float _noHits = 0.0f;
  bool _exploded = false;

 private:
  void ThrowDebris(engine::SceneObject& debris) const;
};

}  // namespace Brenvik
