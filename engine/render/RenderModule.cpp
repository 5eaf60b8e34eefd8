/*
 * Owns the window and the graphics device and runs the drawing part of each frame. BeginFrame
 * decides whether the frame is drawn at all, Render draws the scene once per camera, and EndFrame
 * adds the 2D drawing, takes a requested capture and presents the result; they must run in that
 * order. The decision is kept in drawing_, which the later steps obey. Without a window or
 * offscreen drawing neither object exists, and the same calls do no drawing.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/LogSink.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSource.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics2D.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GraphicsDevice.h"

namespace engine {
namespace {

gl::SceneLighting CurrentLighting() {
  gl::SceneLighting lighting;
  // Without a sun, the light direction and colour keep the defaults of SceneLighting.
  if (const Light* sun = Light::Sun()) {
    lighting.lightDirection = sun->Direction();
    lighting.lightColor = Vec3(sun->LightColor().ToVec4()) * sun->Intensity();
  }
  lighting.ambient = Vec3(RenderSettings::AmbientLight().ToVec4());
  lighting.fog = RenderSettings::Fog();
  return lighting;
}

std::vector<const Camera*> CamerasInDrawOrder() {
  std::vector<const Camera*> cameras(Camera::AllCameras().begin(), Camera::AllCameras().end());
  // The sort is stable, so cameras of equal depth keep their order from AllCameras and do not swap
  // from frame to frame.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  return cameras;
}

}  // namespace

RenderModule::RenderModule(const RenderOptions& options) {
  // This state is static and outlives a module, so it is reset even when nothing will be drawn.
  RenderSettings::Reset();
  Screen::Reset();
  Graphics2D::Clear();
  Graphics2D::SetDrawing(false);
  if (!options.window && !options.offscreen) return;
  window_ = std::make_unique<Window>(WindowSettings{.offscreen = !options.window});
  // The device needs the window's GL context, so the window comes first.
  device_ = std::make_unique<gl::GraphicsDevice>();
  LogSink::Info("Drawing with " + device_->Description() + " through SDL's " + window_->VideoDriver() + " video");
  if (options.window && window_->VideoDriver() == "offscreen") {
    LogSink::Warning("There is no display: the window cannot be seen (--headless runs without one)");
  }
}

RenderModule::~RenderModule() {
  Graphics2D::Clear();
  Graphics2D::SetDrawing(false);
  // GL objects go while their context still exists.
  device_.reset();
  window_.reset();
}

// Only one path is kept: a second request before the capture replaces the first.
void RenderModule::RequestScreenshot(const std::filesystem::path& path) {
  screenshotPath_ = path;
  capturePending_ = true;
}

void RenderModule::RequestCapture() { capturePending_ = true; }

// The swap leaves capture_ empty, so each image is handed out once.
std::optional<Image> RenderModule::TakeCapture() {
  std::optional<Image> taken;
  taken.swap(capture_);
  return taken;
}

const FrameStats& RenderModule::LastFrameStats() const {
  static const FrameStats none;
  return device_ ? device_->Stats() : none;
}

void RenderModule::Finish() const {
  if (device_) device_->Finish();
}

void RenderModule::BeginFrame() {
  if (window_) {
    const Vec2Int size = window_->DrawableSize();
    Screen::SetSize(size.x, size.y);
  }
  // A visible window is drawn each frame, an offscreen one only when someone wants the picture. A
  // capture requested after this point in a frame that is not drawn stays pending for the next
  // one. window_ needs no check, as it is created together with device_.
  drawing_ = device_ && (!window_->Offscreen() || drawEveryFrame_ || capturePending_);
  Graphics2D::SetDrawing(drawing_);
  const float frameTime = Time::UnscaledDeltaTime();
  // The first frame sets the average; later ones move it a tenth of the way. From 16 ms, a frame
  // of 26 ms gives 17 ms. Unscaled time keeps slow motion out of the reading.
  smoothedFrameTime_ = smoothedFrameTime_ <= 0.0f ? frameTime : LerpUnclamped(smoothedFrameTime_, frameTime, 0.1f);
}

void RenderModule::Render() {
  if (!drawing_) return;
  device_->BeginFrame({Screen::Width(), Screen::Height()});
  DrawCameras();
}

void RenderModule::DrawCameras() {
  const std::vector<const Camera*> cameras = CamerasInDrawOrder();
  // With no camera nothing else would clear the picture, and old contents could show through.
  if (cameras.empty()) device_->Clear(Color::Black(), true);
  const gl::SceneLighting lighting = CurrentLighting();
  for (const Camera* camera : cameras) {
    const CameraView view = camera->View();
    const bool withSky = camera->ClearFlags() == CameraClearFlags::Skybox && RenderSettings::Skybox() != nullptr;
    if (camera->ClearFlags() != CameraClearFlags::Nothing) {
      // Depth passes false so that this camera draws over the picture of the earlier ones.
      device_->Clear(camera->BackgroundColor(), camera->ClearFlags() != CameraClearFlags::Depth);
    }
    // The list is shared by all cameras, so it must be emptied before each one collects what it
    // sees.
    drawList_.Clear();
    for (const Renderer* renderer : Renderer::AllRenderers()) {
      if (renderer->IsVisibleFrom(view)) renderer->Collect(drawList_, view);
    }
    // Draw sources are not tested for visibility here; each is asked for every camera.
    for (const DrawSource* source : DrawSource::All()) source->Collect(drawList_, view);
    drawList_.Sort();
    device_->DrawScene(drawList_, view, lighting, withSky ? RenderSettings::Skybox() : nullptr);
  }
}

void RenderModule::EndFrame() {
  if (drawing_) {
    // Added to the 2D drawing last and before DrawScreen, so the overlay lies on top of the rest
    // and also appears in captures.
    if (frameTimeOverlay_) DrawFrameTimeOverlay();
    device_->DrawScreen(Graphics2D::Vertices(), Graphics2D::Batches());
    // The pixels are read before Present, because a back buffer's contents are undefined after the
    // swap.
    if (capturePending_) Capture();
    if (!window_->Offscreen()) window_->Present();
  }
  // Runs for undrawn frames too, so 2D drawing does not pile up into the next frame.
  Graphics2D::Clear();
}

void RenderModule::DrawFrameTimeOverlay() {
  const Font* font = Font::Default();
  if (font == nullptr) return;
  const float milliseconds = smoothedFrameTime_ * 1000.0f;
  char text[96];
  // The draw count is read before DrawScreen and so leaves out this frame's 2D batches. A frame
  // time of zero shows 0 fps instead of dividing by it.
  std::snprintf(text, sizeof(text), "%.1f ms  %.0f fps  %d draws", milliseconds,
                milliseconds > 0.0f ? 1000.0f / milliseconds : 0.0f, device_->Stats().drawCalls);
  const float lineHeight = 22.0f;
  const Vec2 corner{8.0f, static_cast<float>(Screen::Height()) - 8.0f};
  const float width = font->Measure(text, lineHeight);
  // The box reaches 4 beyond the line on each side: on a screen 720 high the corner is at y = 712
  // and the box spans 686 to 716.
  Graphics2D::DrawRect(corner + Vec2(-4.0f, -lineHeight - 4.0f), corner + Vec2(width + 4.0f, 4.0f),
                       Color(0.0f, 0.0f, 0.0f, 0.55f));
  Graphics2D::DrawText(*font, text, corner, lineHeight, Color::White());
}

void RenderModule::Capture() {
  capturePending_ = false;
  // Replaces an earlier capture nobody took. The image also stays available to TakeCapture when it
  // is saved as a screenshot.
  capture_ = device_->ReadPixels();
  if (!screenshotPath_) return;
  // Copied before the reset destroys it; the reset keeps later plain captures from writing the
  // file again.
  const std::filesystem::path path = *screenshotPath_;
  screenshotPath_.reset();
  lastScreenshotFailed_ = !SavePng(*capture_, path);
  if (lastScreenshotFailed_) {
    LogSink::Error("The screenshot cannot be written to " + path.string());
  } else {
    LogSink::Info("Screenshot written to " + path.string());
  }
}

}  // namespace engine
