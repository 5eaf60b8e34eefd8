#pragma once

#include "engine/core/Math.h"
#include "engine/render/Frustum.h"
#include "engine/scene/TagsAndLayers.h"

namespace engine {

// A camera as one frame's drawing sees it.
struct CameraView {
  Mat4 worldToCamera{1.0f};
  // Camera space to OpenGL clip space (the camera looks along +Z).
  Mat4 projection{1.0f};
  Mat4 worldToClip{1.0f};
  Vec3 position{0.0f};
  Vec3 forward = Directions::Forward;
  Vec3 right = Directions::Right;
  Vec3 up = Directions::Up;
  Frustum frustum;
  LayerMask cullingMask = LayerMask::Everything();
  Vec2Int pixelSize{1, 1};
  // Pixels per world unit at a depth of one unit (a size s at depth d spans s / d × this).
  float pixelsPerUnit = 1.0f;

  // Distance in front of the camera along its forward axis (what fog and sorting use).
  float Depth(const Vec3& world) const { return glm::dot(world - position, forward); }
};

}  // namespace engine
