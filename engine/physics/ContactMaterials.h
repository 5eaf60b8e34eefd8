#pragma once

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace engine {

class Collider;

// How friction and bounciness combine in a contact: each is the average of the two colliders'
// values (Bullet would multiply them). A collider that has a collision object to itself puts its
// values on the object; the colliders of a compound body are told apart point by point.
// While it exists these rules hold for every Bullet world of the process (Bullet keeps them in
// globals); it puts Bullet's own rules back when it goes.
class ContactMaterials {
 public:
  ContactMaterials();
  ~ContactMaterials();
  ContactMaterials(const ContactMaterials&) = delete;
  ContactMaterials& operator=(const ContactMaterials&) = delete;

 private:
  ContactAddedCallback previousAdded_;
  CalculateCombinedCallback previousFriction_;
  CalculateCombinedCallback previousRestitution_;
};

// Puts the collider's friction and bounciness on an object that stands for it alone.
void ApplyMaterial(btCollisionObject& object, const Collider& collider);

}  // namespace engine
