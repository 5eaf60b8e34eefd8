#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Brenvik::Autoplay {

// What the built-in player can make out on the screen, from the most to the least pressing.
enum class TargetKind { Projectile, Helicopter, Armour, BossPart, Car, Gunman, Soldier, Barrel };
IRONCOURSE_ENUM(TargetKind, Projectile, Helicopter, Armour, BossPart, Car, Gunman, Soldier, Barrel)

// Something worth shooting where the main camera shows it.
struct ScreenTarget {
  TargetKind kind = TargetKind::Soldier;
  // The part that decides whether it still stands (the soldier's death, the explosive, the
  // projectile), and the point aimed at in its object's space (the middle of its body).
  engine::Ref<engine::Component> body;
  engine::Vec3 localAimPoint{0.0f};
  engine::Vec2 screenPoint{0.0f};
  // Distance from the camera, world units.
  float depth = 0.0f;
  // Something else stands between the camera and the aimed point (cover): bullets would meet it.
  bool hidden = false;

  // Lower is more pressing: what the gun reaches before what hides behind cover, then by kind.
  std::pair<bool, TargetKind> Urgency() const { return {hidden, kind}; }

  // Worth a missile: it takes many bullets (vehicles, helicopters, boss parts) or brings down a
  // group (a barrel among soldiers).
  bool WorthAMissile() const {
    return kind != TargetKind::Projectile && kind != TargetKind::Gunman && kind != TargetKind::Soldier;
  }
};

}  // namespace Brenvik::Autoplay
