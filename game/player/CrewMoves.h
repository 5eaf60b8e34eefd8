#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Brenvik::CrewMoves {

// How high a crew hop goes, in the parent's units.
constexpr float kHopHeight = 0.15f;
// How long the turn after or with a hop takes.
constexpr float kTurnDuration = 0.2f;

// One linear hop of `transform` to the local position `end` over `duration` seconds, and a turn
// to face its parent's forward over the first 0.2 s: how a figure jumps into its place.
void HopInto(engine::Transform& transform, const engine::Vec3& end, float duration);
// One linear hop of `transform` by the local displacement `by` over `duration` seconds.
engine::Tween HopBy(engine::Transform& transform, const engine::Vec3& by, float duration);

}  // namespace Brenvik::CrewMoves
