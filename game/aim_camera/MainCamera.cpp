/*
 * Finds the camera that crosshairs and auto-aim measure against, and its size in pixels. The two
 * calls chain: a null camera from the first is accepted by the second.
 */
#include "game/aim_camera/MainCamera.h"

#include "engine/platform/Screen.h"

namespace Brenvik {

engine::Camera* MainCamera(engine::Ref<engine::Camera>& taken) {
  if (!taken) taken = engine::Camera::Main();
  return taken.Get();
}

engine::Vec2 PixelSize(const engine::Camera* camera) {
  if (camera == nullptr)
    return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  return {static_cast<float>(camera->PixelWidth()), static_cast<float>(camera->PixelHeight())};
}

}  // namespace Brenvik
