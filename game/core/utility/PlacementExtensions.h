#pragma once

#include <vector>

#include "engine/scene/Transform.h"

namespace Brenvik::Systems::Utility::PlacementExtensions {

// One component of the world position: set, increased or read.
void SetX(engine::Transform& transform, float x);
void SetY(engine::Transform& transform, float y);
void SetZ(engine::Transform& transform, float z);
void IncreaseX(engine::Transform& transform, float amount);
void IncreaseY(engine::Transform& transform, float amount);
void IncreaseZ(engine::Transform& transform, float amount);
float GetX(const engine::Transform& transform);
float GetY(const engine::Transform& transform);
float GetZ(const engine::Transform& transform);

// Appends every descendant, depth first (a child, then its descendants, then the next child).
std::vector<engine::Transform*>& GetAllChildren(engine::Transform& node, std::vector<engine::Transform*>& list);
std::vector<engine::Transform*> GetAllChildren(engine::Transform& node);
// One of all descendants, uniformly chosen; logs how many there are. There must be one.
engine::Transform& GetRandomChild(engine::Transform& node);

}  // namespace Brenvik::Systems::Utility::PlacementExtensions
