#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace Brenvik::Systems::Audio {

// One clip of a sound variant, with the ranges its volume and pitch are drawn from on each play.
struct ClipData {
  static void Describe(engine::TypeBuilder<ClipData>& type);

  // A fresh uniform value between the range's minimum and maximum, both included, on every read.
  float Volume() const;
  float Pitch() const;

  engine::AudioClip* clip = nullptr;
  engine::Vec2 volumeRange{1.0f, 1.0f};
  engine::Vec2 pitchRange{1.0f, 1.0f};
};

}  // namespace Brenvik::Systems::Audio
