#pragma once

namespace engine::gl {

// GLSL 3.30 sources of the engine's programs, without their #version line. The mesh program is
// compiled three times, with LIT and REVEAL defined as the shader needs; kFog goes before the
// fragment programs that fog.
extern const char* const kFog;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDynamicVertex;
extern const char* const kDynamicFragment;
extern const char* const kFullScreenVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayFragment;

}  // namespace engine::gl
