/*
 * Switches the clear mode of the camera on the same object in response to three events. Awake
 * looks the camera up once, and both handlers do nothing if it found none. Listening follows the
 * enabled state.
 */
#include "game/camera/CameraGreenScreen.h"

#include "engine/assets/AssetCodecs.h"
#include "game/core/ChannelPairing.h"
#include "game/core/Log.h"

namespace Brenvik {

void CameraGreenScreen::Describe(engine::TypeBuilder<CameraGreenScreen>& type) {
  type.RequiredField("_onDeactivateEnvironment", &CameraGreenScreen::_onDeactivateEnvironment)
      .RequiredField("_onActivateEnvironment", &CameraGreenScreen::_onActivateEnvironment)
      .RequiredField("_onStart", &CameraGreenScreen::_onStart);
}

void CameraGreenScreen::Awake() {
  _camera = GetComponent<engine::Camera>();
  if (!_camera) {
    Systems::Utility::Log::Error("CameraGreenScreen on \"" + Owner().HierarchyPath() + "\": no camera on its object");
  }
}

void CameraGreenScreen::OnEnable() { Listen(true); }

void CameraGreenScreen::OnDisable() { Listen(false); }

void CameraGreenScreen::Listen(bool join) {
  using Systems::Core::Events::Pair;
  Pair(join, _onDeactivateEnvironment, this, &CameraGreenScreen::DeactivateEnvironment);
  Pair(join, _onActivateEnvironment, this, &CameraGreenScreen::ActivateEnvironment);
  // The start event shares the activate handler, so play begins with the sky.
  Pair(join, _onStart, this, &CameraGreenScreen::ActivateEnvironment);
}

void CameraGreenScreen::DeactivateEnvironment() {
  if (!_camera) return;
  _camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  // Opaque pure green, which shows because the clear mode is now a solid colour.
  // ActivateEnvironment changes only the mode and leaves this colour set.
  _camera->SetBackgroundColor(engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
}

void CameraGreenScreen::ActivateEnvironment() {
  if (_camera) _camera->SetClearFlags(engine::CameraClearFlags::Skybox);
}

IRONCOURSE_TYPE(CameraGreenScreen, engine::Component);

}  // namespace Brenvik
