#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/EngineModule.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Image.h"

namespace engine {

class Window;
namespace gl {
class GraphicsDevice;
}  // namespace gl

struct RenderOptions {
  // A visible window; otherwise an offscreen surface when `offscreen`, otherwise no GL at all.
  bool window = false;
  bool offscreen = false;
};

// Draws the 3D scene of every enabled camera (lowest depth first), then what was queued on
// Graphics2D (the UI, the frame-time overlay), and takes screenshots. Without GL (headless
// runs that take no picture) it still keeps the screen size and empties the 2D queue.
// In a window every frame is drawn; offscreen, only frames that are captured, unless asked to
// draw them all (benchmarks).
class RenderModule final : public EngineModule {
 public:
  // Throws std::runtime_error when the window or the GL context cannot be made.
  explicit RenderModule(const RenderOptions& options);
  ~RenderModule() override;

  // nullptr in headless runs without GL.
  Window* GetWindow() const { return window_.get(); }
  bool HasGraphics() const { return device_ != nullptr; }
  void SetDrawEveryFrame(bool always) { drawEveryFrame_ = always; }

  // The next frame drawn is kept (in a window that is the frame that starts next): written to
  // `path` as PNG, and readable with TakeCapture.
  void RequestScreenshot(const std::filesystem::path& path);
  void RequestCapture();
  bool CapturePending() const { return capturePending_; }
  // The last picture captured, once.
  std::optional<Image> TakeCapture();
  // Whether the last screenshot could not be taken or written.
  bool LastScreenshotFailed() const { return lastScreenshotFailed_; }

  // F3: frame time, frames per second and draw calls in the upper-left corner.
  bool FrameTimeOverlay() const { return frameTimeOverlay_; }
  void SetFrameTimeOverlay(bool shown) { frameTimeOverlay_ = shown; }
  const FrameStats& LastFrameStats() const;
  // Waits until the GPU is done (benchmarks time whole frames).
  void Finish() const;

  void BeginFrame() override;
  void Render() override;
  void EndFrame() override;

 private:
  void DrawCameras();
  void DrawFrameTimeOverlay();
  void Capture();

  std::unique_ptr<Window> window_;
  std::unique_ptr<gl::GraphicsDevice> device_;
  DrawList drawList_;
  bool drawing_ = false;
  bool drawEveryFrame_ = false;
  bool capturePending_ = false;
  std::optional<std::filesystem::path> screenshotPath_;
  std::optional<Image> capture_;
  bool lastScreenshotFailed_ = false;
  bool frameTimeOverlay_ = false;
  float smoothedFrameTime_ = 0.0f;
};

}  // namespace engine
