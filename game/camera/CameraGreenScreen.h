#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// Switches the background of the camera on its object between the sky and plain green (for
// recording the game over another picture): green while the environment is off.
class CameraGreenScreen final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CameraGreenScreen>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void DeactivateEnvironment();
  void ActivateEnvironment();

 private:
  void Listen(bool join);

  Systems::Core::Events::SimpleEvent* _onDeactivateEnvironment = nullptr;
  Systems::Core::Events::SimpleEvent* _onActivateEnvironment = nullptr;
  Systems::Core::Events::SimpleEvent* _onStart = nullptr;

  engine::Ref<engine::Camera> _camera;
};

}  // namespace Brenvik
