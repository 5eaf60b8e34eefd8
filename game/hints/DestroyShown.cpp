/*
 * Guards the destruction of a shown object, so that several endings reaching the same object can
 * each call it.
 */
#include "game/hints/DestroyShown.h"

#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneRuntime.h"

namespace Brenvik {

void DestroyShown(const engine::Ref<engine::SceneObject>& shown) {
  engine::SceneObject* object = shown.Get();
  if (object != nullptr && !object->IsDestroying() && engine::SceneRuntime::CurrentOrNull() != nullptr) {
    engine::Destroy(object);
  }
}

}  // namespace Brenvik
