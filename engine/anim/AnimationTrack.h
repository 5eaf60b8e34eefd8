#pragma once

#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace engine {

enum class AnimatedProperty { Position, Rotation, Scale };
IRONCOURSE_ENUM(AnimatedProperty, Position, Rotation, Scale)

// Linear: straight between keys. Smooth: a Catmull-Rom curve through the keys (the slope at a
// key points from the key before to the key after), flat at the first and last key.
enum class Interpolation { Linear, Smooth };
IRONCOURSE_ENUM(Interpolation, Linear, Smooth)

struct Keyframe {
  float time = 0.0f;  // seconds into the state
  Vec3 value{0.0f};   // local position, local Euler angles in degrees, or local scale

  static void Describe(TypeBuilder<Keyframe>& type);
};

// The keys of one local property of one object of the animated figure, found by its path below
// the animator's object ("" for that object itself, "Body/Arm.L"). Rotations are interpolated
// angle by angle, so keys from 0 to 360 make a full turn.
struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<Keyframe> keys;

  // The value at `time`: the first key's before it, the last key's after it. Keys must be
  // sorted by time and not empty (the controller sees to both when it loads).
  Vec3 Evaluate(float time) const;

  static void Describe(TypeBuilder<AnimationTrack>& type);
};

}  // namespace engine
