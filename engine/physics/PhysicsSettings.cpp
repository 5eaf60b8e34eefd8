/*
 * Holds gravity, the trigger default and the layer matrix, and fills them from the project's
 * "physics" section. The reader is registered during static initialization. It parses the whole
 * section into locals first, then resets and writes the settings, and finally tells a running
 * physics world to take them over.
 */
#include "engine/physics/PhysicsSettings.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/DataSections.h"
#include "engine/core/Codec.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr std::uint32_t kAllLayerBits = 0xFFFFFFFFu;

bool IsLayer(int layer) { return layer >= 0 && layer < TagsAndLayers::kLayerCount; }

int ReadLayer(const Json& value, ReadContext& context) {
  if (value.is_string()) {
    const int layer = TagsAndLayers::Instance().NameToLayer(value.get<std::string>());
    if (layer < 0) context.Fail("there is no layer \"" + value.get<std::string>() + "\"");
    return layer;
  }
  // The type is tested before the value is fetched, so 2.5 or true is refused rather than
  // converted.
  if (!value.is_number_integer() || !IsLayer(value.get<int>())) context.Fail("expected a layer name or an index 0..31");
  return value.get<int>();
}

std::vector<std::pair<int, int>> ReadIgnoredPairs(const Json& list, ReadContext& context) {
  if (!list.is_array()) context.Fail("expected a list of layer pairs: [[\"Player\", \"Projectile\"]]");
  std::vector<std::pair<int, int>> pairs;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const FieldScope scope(context, i);
    const Json& pair = list[i];
    if (!pair.is_array() || pair.size() != 2) context.Fail("a pair lists two layers");
    pairs.emplace_back(ReadLayer(pair[0], context), ReadLayer(pair[1], context));
  }
  return pairs;
}

// "physics": {"gravity": [0, -9.81, 0], "queriesHitTriggers": true, "ignore": [["Player", "Projectile"]]}
void ReadPhysicsSection(const Json& section, ReadContext& context) {
  if (!section.is_object()) context.Fail("the physics settings must be an object");
  // Starting from the defaults means that a key left out of the section gives the default, not the
  // value set before.
  Vec3 gravity = PhysicsSettings::kDefaultGravity;
  bool queriesHitTriggers = true;
  std::vector<std::pair<int, int>> ignored;
  for (const auto& [key, value] : section.items()) {
    const FieldScope scope(context, key);
    if (key == "gravity") {
      Codec<Vec3>::Read(gravity, value, context);
    } else if (key == "queriesHitTriggers") {
      Codec<bool>::Read(queriesHitTriggers, value, context);
    } else if (key == "ignore") {
      ignored = ReadIgnoredPairs(value, context);
    } else {
      context.Fail("the physics settings have no \"" + key + "\" (gravity, queriesHitTriggers, ignore)");
    }
  }
  PhysicsSettings& settings = PhysicsSettings::Instance();
  // Without the reset, pairs ignored by earlier settings would stay ignored, since the loop below
  // only switches pairs off.
  settings.Reset();
  settings.SetGravity(gravity);
  settings.SetQueriesHitTriggers(queriesHitTriggers);
  for (const auto& [a, b] : ignored) settings.SetLayersCollide(a, b, false);
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) {
    world->GravityChanged();
    world->CollisionMatrixChanged();
  }
}

// The comma expression exists to run the registration while the constant is initialized; its value
// is always true.
[[maybe_unused]] const bool kSectionRegistered = (DataSections::AddProjectSection("physics", ReadPhysicsSection), true);

}  // namespace

PhysicsSettings& PhysicsSettings::Instance() {
  static PhysicsSettings settings;
  return settings;
}

void PhysicsSettings::Reset() {
  gravity_ = kDefaultGravity;
  queriesHitTriggers_ = true;
  collidesWith_.fill(kAllLayerBits);
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
  // The range checks come first because shifting by a negative count or by 32 and more is
  // undefined.
  return IsLayer(a) && IsLayer(b) && (collidesWith_[static_cast<std::size_t>(a)] & (1u << b)) != 0;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
  if (!IsLayer(a) || !IsLayer(b)) return;
  // Both rows are written to keep the matrix symmetric: for layers 8 and 9, bit 9 of row 8 and bit
  // 8 of row 9. LayersCollide can then read just one of them.
  auto set = [collide](std::uint32_t& mask, int bit) { mask = collide ? mask | (1u << bit) : mask & ~(1u << bit); };
  set(collidesWith_[static_cast<std::size_t>(a)], b);
  set(collidesWith_[static_cast<std::size_t>(b)], a);
}

}  // namespace engine
