#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Brenvik::Systems::Utility::RendererExtensions {

// Whether the renderer's bounding box meets the camera's view volume.
inline bool IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera& camera) {
  return renderer.IsVisibleFrom(camera);
}

}  // namespace Brenvik::Systems::Utility::RendererExtensions
