#include "game/level/LevelParent.h"

#include "engine/core/Ref.h"

namespace Brenvik {
namespace {

// A Ref, so a parent destroyed with its scene (or a previous world) reads as empty.
engine::Ref<engine::Transform>& Current() {
  static engine::Ref<engine::Transform> parent;
  return parent;
}

}  // namespace

engine::Transform* LevelParent::Get() { return Current().Get(); }

void LevelParent::Set(engine::Transform* parent) { Current() = parent; }

}  // namespace Brenvik
