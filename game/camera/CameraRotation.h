#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// The camera below the rig: its local rotation per view. The rotation it is authored with is the
// stop view; `_forwardMoveRotation` is the drive view and `_levelCompleteRotation` the home and
// finish views.
class CameraRotation final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CameraRotation>& type);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnTankStop();
  void ResetPosition();
  void OnLevelComplete();
  void OnPlatformCleared();
  void OnGameplayStart();

 private:
  void Listen(bool join);
  // Replaces the running turn with one to `eulerDegrees`, linear, the shortest way.
  engine::Tween& RotateTo(const engine::Vec3& eulerDegrees, float duration);

  Systems::Core::Events::SimpleEvent* _onTankStopped = nullptr;
  Systems::Core::Events::SimpleEvent* _onZoomIn = nullptr;
  Systems::Core::Events::SimpleEvent* _onRestart = nullptr;
  Systems::Core::Events::SimpleEvent* _onPlatformCleared = nullptr;
  Systems::Core::Events::SimpleEvent* _onLevelComplete = nullptr;
  Systems::Core::Events::SimpleEvent* _onSystemsInitialized = nullptr;
  Systems::Core::Events::SimpleEvent* _onGameplayStart = nullptr;
  engine::Vec3 _forwardMoveRotation{0.0f};
  engine::Vec3 _levelCompleteRotation{0.0f};

  engine::Vec3 _cachedRotation{0.0f};
  engine::Tween _rotationTween;
};

}  // namespace Brenvik
