#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Graphics2D.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/GlTextures.h"

namespace engine {
struct CameraView;
}  // namespace engine

namespace engine::gl {

class GlProgram;

// The light and fog a camera's draws are made with.
struct SceneLighting {
  // The way the sun's light travels, and its colour × intensity (black without a sun).
  Vec3 lightDirection = Directions::Down;
  Vec3 lightColor{0.0f};
  Vec3 ambient{0.4f};
  FogSettings fog;
};

// The OpenGL side of drawing a frame, for the context current on this thread: it owns the
// programs, the GPU copies of meshes and textures, and the buffers streamed every frame.
class GraphicsDevice {
 public:
  // Throws std::runtime_error when a program does not build.
  GraphicsDevice();
  ~GraphicsDevice();
  GraphicsDevice(const GraphicsDevice&) = delete;
  GraphicsDevice& operator=(const GraphicsDevice&) = delete;

  // The picture's size in pixels for everything drawn until the next frame.
  void BeginFrame(const Vec2Int& size);
  void Clear(const Color& color, bool clearColor);
  // Opaque batches, then the sky (where nothing opaque is, so it is shaded only where seen),
  // then the transparent draws far to near, then the overlays.
  void DrawScene(const DrawList& list, const CameraView& view, const SceneLighting& lighting, const Material* sky);
  void DrawScreen(std::span<const ScreenVertex> vertices, std::span<const ScreenBatch> batches);
  // The picture drawn so far, alpha forced to opaque.
  Image ReadPixels() const;
  // Waits until the GPU has finished everything asked of it.
  void Finish() const;
  const FrameStats& Stats() const { return stats_; }
  // The GL version and renderer, for the log.
  std::string Description() const;

 private:
  const GlProgram& MeshProgram(const Material& material) const;
  void Prepare(const GlProgram& program, const CameraView& view, const SceneLighting& lighting);
  void UploadInstances(const DrawList& list, const CameraView& view);
  void UploadDynamic(std::span<const DynamicVertex> vertices, std::span<const std::uint32_t> indices);
  void DrawOpaque(const DrawList& list, const CameraView& view, const SceneLighting& lighting);
  void DrawTransparent(const DrawList& list, const CameraView& view, const SceneLighting& lighting);
  // Draws `count` draws from `first` that form one batch, their records from `firstRecord`.
  void DrawBatch(const MeshDraw& draw, std::size_t count, std::size_t firstRecord, const CameraView& view,
                 const SceneLighting& lighting);
  void DrawOverlays(const DrawList& list);
  void DrawSky(const Material& sky, const CameraView& view);

  std::unique_ptr<GlProgram> lit_;
  std::unique_ptr<GlProgram> unlit_;
  std::unique_ptr<GlProgram> reveal_;
  std::unique_ptr<GlProgram> dynamic_;
  std::unique_ptr<GlProgram> sky_;
  std::unique_ptr<GlProgram> overlay_;
  GLuint instanceBuffer_ = 0;
  GLuint dynamicArray_ = 0;
  GLuint dynamicVertices_ = 0;
  GLuint dynamicIndices_ = 0;
  GLuint emptyArray_ = 0;
  std::unique_ptr<GlMeshes> meshes_;
  GlTextures textures_;
  std::vector<InstanceData> records_;
  std::vector<const GlProgram*> prepared_;
  Vec2Int size_{1, 1};
  FrameStats stats_;
};

}  // namespace engine::gl
