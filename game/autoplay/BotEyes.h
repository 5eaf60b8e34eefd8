#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/app/World.h"
#include "engine/core/Math.h"
#include "game/autoplay/ScreenTarget.h"

namespace Brenvik::Autoplay {

// What the built-in player sees: the enemies and their projectiles as the main camera puts them
// on the screen (only what is in view, in front of the camera), and the screen's controls where a
// press would reach them. It reads where things are and whether they still stand, as a player's
// eyes do; it never changes them.
class BotEyes {
 public:
  // Everything worth shooting that is in view now, the most pressing first. A projectile is
  // pressing only while it crosses the screen slowly enough to be shot down (rockets, grenades,
  // fire bottles; not rifle rounds): `Look` compares with where the previous look saw it. Only
  // what stands within the gun's reach counts, and of that only the nearer part while anything
  // stands in it: the platforms further on come later.
  std::vector<ScreenTarget> Look();
  // Where the target is on the screen now; none when it is gone, down or out of view.
  static std::optional<engine::Vec2> Track(const ScreenTarget& target);

  // The middle of the first enabled control of type T whose rectangle shows on top at its
  // middle (a press there would reach it); none when no such control is on the screen.
  template <class T>
  static std::optional<engine::Vec2> ControlPoint();
  // The same for a scene object's rectangle.
  static std::optional<engine::Vec2> PressablePoint(const engine::SceneObject& control);
  // Whether a press at the point reaches the control: the UI's own ray cast finds it, or something
  // inside it, on top there.
  static bool Reaches(const engine::Vec2& point, const engine::SceneObject& control);

 private:
  struct Sighting {
    engine::Vec3 position{0.0f};
    double time = 0.0;
  };

  std::map<std::int64_t, Sighting> projectiles_;
};

template <class T>
std::optional<engine::Vec2> BotEyes::ControlPoint() {
  for (T* control : engine::World::Current().Scenes().template FindObjectsOfType<T>()) {
    if (!control->IsActiveAndEnabled()) continue;
    if (const auto point = PressablePoint(control->Owner())) return point;
  }
  return std::nullopt;
}

}  // namespace Brenvik::Autoplay
