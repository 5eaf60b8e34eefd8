/*
 * Sends pose writes through two function pointers shared by the whole program, which start as the
 * plain transform setters and can be swapped at run time.
 */
#include "engine/tween/BodyMover.h"

#include "engine/scene/Transform.h"

namespace engine {
namespace {

void SetPosition(Transform& body, const Vec3& worldPosition) { body.SetPosition(worldPosition); }
void SetRotation(Transform& body, const Quat& worldRotation) { body.SetRotation(worldRotation); }

// Neither pointer is ever null, which is why the Move functions call through them unchecked.
BodyMover::PositionWriter gPositionWriter = &SetPosition;
BodyMover::RotationWriter gRotationWriter = &SetRotation;

}  // namespace

void BodyMover::Install(PositionWriter position, RotationWriter rotation) {
  // Null picks the default for each writer separately, so one can be replaced alone.
  gPositionWriter = position != nullptr ? position : &SetPosition;
  gRotationWriter = rotation != nullptr ? rotation : &SetRotation;
}

void BodyMover::InstallDefaults() { Install(nullptr, nullptr); }

void BodyMover::MovePosition(Transform& body, const Vec3& worldPosition) { gPositionWriter(body, worldPosition); }

void BodyMover::MoveRotation(Transform& body, const Quat& worldRotation) { gRotationWriter(body, worldRotation); }

}  // namespace engine
