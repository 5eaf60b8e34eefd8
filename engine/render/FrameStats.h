#pragma once

namespace engine {

// What the last frame cost the GPU side.
struct FrameStats {
  int drawCalls = 0;
  // Meshes drawn through instanced calls, and their triangles.
  int instances = 0;
  int triangles = 0;
  // Particles, letters and line pieces.
  int dynamicQuads = 0;
};

}  // namespace engine
