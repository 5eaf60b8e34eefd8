/*
 * Reduces a run's state to 64 bits by feeding values one after another into a running hash. The
 * typed Add methods break their values down to bytes for AddBytes, which alone changes the state,
 * so the order of calls counts as much as the values. HashSceneObjects walks two scenes and feeds
 * their objects through the same methods.
 */
#include "engine/app/StateHash.h"

#include <bit>
#include <cstdio>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

void HashObject(const SceneObject& object, StateHash& hash) {
  if (object.IsDestroying()) return;
  const Transform& transform = object.GetTransform();
  hash.AddText(object.Name());
  hash.AddInteger(object.ActiveSelf() ? 1 : 0);
  hash.AddVector(transform.LocalPosition());
  hash.AddRotation(transform.LocalRotation());
  hash.AddVector(transform.LocalScale());
  // The child count marks where a subtree ends, so turning a child into a sibling changes the
  // hash.
  hash.AddInteger(static_cast<std::int64_t>(object.ChildCount()));
  for (std::size_t i = 0; i < object.ChildCount(); ++i) HashObject(object.Child(i), hash);
}

}  // namespace

// Shifting takes the lowest byte first whatever the machine's byte order: 0x0102 with a count of 2
// feeds 0x02, then 0x01.
void StateHash::AddBytes(std::uint64_t bits, int count) {
  for (int i = 0; i < count; ++i) {
    state_ ^= (bits >> (8 * i)) & 0xffu;
    state_ *= kFnvPrime;
  }
}

void StateHash::AddInteger(std::int64_t value) { AddBytes(static_cast<std::uint64_t>(value), 8); }

// Hashes the bit pattern, so 0.0 and -0.0 give different hashes.
void StateHash::AddFloat(float value) { AddBytes(std::bit_cast<std::uint32_t>(value), 4); }

void StateHash::AddVector(const Vec3& value) {
  for (int i = 0; i < 3; ++i) AddFloat(value[i]);
}

void StateHash::AddRotation(const Quat& value) {
  for (const float part : {value.w, value.x, value.y, value.z}) AddFloat(part);
}

void StateHash::AddText(std::string_view text) {
  AddInteger(static_cast<std::int64_t>(text.size()));
  for (const char letter : text) AddBytes(static_cast<unsigned char>(letter), 1);
}

void StateHash::AddJson(const Json& value) { AddText(value.dump()); }

std::string StateHash::Hex() const {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(state_));
  return text;
}

void HashSceneObjects(SceneRuntime& scenes, StateHash& hash) {
  for (const Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()}) {
    const std::vector<SceneObject*> roots = scene->Roots();
    hash.AddInteger(static_cast<std::int64_t>(roots.size()));
    for (const SceneObject* root : roots) HashObject(*root, hash);
  }
}

}  // namespace engine
