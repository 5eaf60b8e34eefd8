#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationTrack.h"

namespace engine {

// One motion of a figure: `length` seconds of keyframe tracks and events, played `speed` times
// as fast; a looping state starts over at its end, another one holds its last pose.
struct AnimatorState {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

  static void Describe(TypeBuilder<AnimatorState>& type);
};

}  // namespace engine
