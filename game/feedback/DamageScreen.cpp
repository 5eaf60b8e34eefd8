/*
 * Pulses the alpha of one material colour after a tank hit. Begin starts two routines: the pulse,
 * which loops with no end of its own, and a delayed call to End, which kills the pulse and starts
 * the fade. Both write to the material through the property id that Awake looks up, so Awake has
 * to run before the first hit.
 */
#include "game/feedback/DamageScreen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {
namespace {

constexpr float kFadeSeconds = 0.2f;
constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;

}  // namespace

void DamageScreen::Describe(engine::TypeBuilder<DamageScreen>& type) {
  type.RequiredField("_onTankHit", &DamageScreen::_onTankHit)
      .Field("_minMaxIntensity", &DamageScreen::_minMaxIntensity)
      .Field("_speed", &DamageScreen::_speed)
      .Field("_duration", &DamageScreen::_duration)
      .RequiredField("_mat", &DamageScreen::_mat);
}

void DamageScreen::Awake() {
  _colorB = engine::Shader::PropertyToID("_ColorB");
  if (_mat == nullptr) return;
  engine::Color color = _mat->GetColor(_colorB);
  // The material keeps the alpha last written to it, so the overlay is cleared before the first
  // hit.
  color.a = 0.0f;
  _mat->SetColor(_colorB, color);
}

void DamageScreen::OnEnable() {
  if (_onTankHit != nullptr) _onTankHit->Subscribe(this, &DamageScreen::Begin);
}

void DamageScreen::OnDisable() {
  if (_onTankHit != nullptr) _onTankHit->Unsubscribe(this, &DamageScreen::Begin);
}

void DamageScreen::Begin() {
  if (_effect.IsRunning()) return;
  _end.Kill();
  _effect = engine::Scheduler::Start(DoEffect(), *this);
  // Tied to the screen: a screen destroyed before its pulse ends takes its stop with it.
  _end = engine::Scheduler::CallDelayed(
      _duration, [this] { End(); }, *this);
}

float DamageScreen::PulseAlpha(float phase) const {
  // With x = 50 and y = 100, sines of -1, 0 and 1 give 50, 100 and 150 out of 255, or about 0.20,
  // 0.39 and 0.59. A pulse starts at the middle value, as its phase starts at 0.
  const float alpha = static_cast<float>(_minMaxIntensity.x) * oneOver255 +
                      (std::sin(phase) + 1.0f) / 2.0f * static_cast<float>(_minMaxIntensity.y) * oneOver255;
  return std::clamp(alpha, 0.0f, 1.0f);
}

engine::Routine DamageScreen::DoEffect() {
  if (_mat == nullptr) co_return;
  float phase = 0.0f;
  engine::Color color = _mat->GetColor(_colorB);
  for (;;) {
    color.a = PulseAlpha(phase);
    // Wrapping at a full turn leaves the sine unchanged and keeps the phase small.
    phase = std::fmod(phase + engine::Time::DeltaTime() * _speed, kFullTurn);
    _mat->SetColor(_colorB, color);
    co_await engine::NextFrame();
  }
}

void DamageScreen::End() {
  // Killed before the fade starts, or the pulse would go on writing its own alpha over the fade's.
  _effect.Kill();
  if (_mat == nullptr) return;
  // The fade writes the shared material only, so it may outlive the screen.
  engine::Material* material = _mat;
  const int colorB = _colorB;
  engine::Tweens::Fade([material, colorB] { return material->GetColor(colorB); },
                       [material, colorB](engine::Color color) { material->SetColor(colorB, color); }, 0.0f,
                       kFadeSeconds);
}

IRONCOURSE_TYPE(DamageScreen, engine::Component);

}  // namespace Brenvik
