/*
 * Reads and writes single components of a transform's position and gathers its descendants. The
 * setters share SetAxis, and each Increase function is a read followed by a set. GetRandomChild
 * picks from the list the recursive GetAllChildren builds. Such lists hold plain pointers into the
 * hierarchy, so they are usable only while those objects exist.
 */
#include "game/core/utility/PlacementExtensions.h"

#include <stdexcept>
#include <string>

#include "engine/core/LogSink.h"
#include "engine/core/Random.h"

namespace Brenvik::Systems::Utility {
namespace {

// The whole position is read, changed in one component and written back, so the other two keep
// their values. `axis` is 0 for x, 1 for y and 2 for z.
void SetAxis(engine::Transform& transform, int axis, float value) {
  engine::Vec3 position = transform.Position();
  position[axis] = value;
  transform.SetPosition(position);
}

}  // namespace

void PlacementExtensions::SetX(engine::Transform& transform, float x) { SetAxis(transform, 0, x); }
void PlacementExtensions::SetY(engine::Transform& transform, float y) { SetAxis(transform, 1, y); }
void PlacementExtensions::SetZ(engine::Transform& transform, float z) { SetAxis(transform, 2, z); }
// From x = 3, an amount of -5 leaves x at -2; nothing is clamped.
void PlacementExtensions::IncreaseX(engine::Transform& transform, float amount) { SetX(transform, GetX(transform) + amount); }
void PlacementExtensions::IncreaseY(engine::Transform& transform, float amount) { SetY(transform, GetY(transform) + amount); }
void PlacementExtensions::IncreaseZ(engine::Transform& transform, float amount) { SetZ(transform, GetZ(transform) + amount); }
float PlacementExtensions::GetX(const engine::Transform& transform) { return transform.Position().x; }
float PlacementExtensions::GetY(const engine::Transform& transform) { return transform.Position().y; }
float PlacementExtensions::GetZ(const engine::Transform& transform) { return transform.Position().z; }

std::vector<engine::Transform*>& PlacementExtensions::GetAllChildren(engine::Transform& node,
                                                                     std::vector<engine::Transform*>& list) {
  // The list is not cleared, so entries the caller already had stay in front. `node` itself is not
  // added.
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    engine::Transform& child = node.GetChild(i);
    list.push_back(&child);
    // Recursing right after the push gives the depth-first order: with children A and C, and B
    // under A, the list receives A, B, C.
    GetAllChildren(child, list);
  }
  return list;
}

std::vector<engine::Transform*> PlacementExtensions::GetAllChildren(engine::Transform& node) {
  std::vector<engine::Transform*> list;
  GetAllChildren(node, list);
  return list;
}

engine::Transform& PlacementExtensions::GetRandomChild(engine::Transform& node) {
  const std::vector<engine::Transform*> all = GetAllChildren(node);
  // Runs before the emptiness check, so an object without children logs 0 and then throws.
  engine::LogSink::Info(std::to_string(all.size()));
  if (all.empty()) throw std::invalid_argument("GetRandomChild of an object without children");
  // Every descendant has the same chance, whether a direct child or one deeper down.
  return *all[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(all.size())))];
}

}  // namespace Brenvik::Systems::Utility
