#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Textures keep their GPU copies in the graphics device, found by id; when a texture goes, it
// leaves its id here and the device frees the copy at its next frame. Without a device nothing
// is kept.
class GraphicsResources {
 public:
  static void SetDeviceActive(bool active);
  static void ReleaseTexture(std::int64_t id);
  static std::vector<std::int64_t> TakeReleasedTextures();
};

}  // namespace engine
