#include "game/autoplay/BotEyes.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/bosses/BossEnemyPart.h"
#include "game/enemies/EnemyMissile.h"
#include "game/enemies/SoldierDie.h"
#include "game/helicopters/HelicopterController.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/EnemyTank.h"
#include "game/vehicles/ExplosiveBarrel.h"

namespace Brenvik::Autoplay {
namespace {

// A projectile flying faster than this (world units a second) is a rifle round: no finger
// catches it. Rockets, grenades and fire bottles are slower.
constexpr float kCatchableProjectileSpeed = 25.0f;
// Slower than this it is lying on the ground (a grenade about to go off): no longer in flight.
constexpr float kInFlightSpeed = 2.0f;
// Farther from the camera than this the gun's bullets do not reach (world units): a bullet flies
// 40 units from the muzzle, which stands a few units before the camera, and hits 5 units ahead.
constexpr float kGunReach = 44.0f;
// While something stands nearer than this, what stands farther belongs to a platform further on;
// with nothing nearer, the farther one is the platform's last (a car's passenger left up the road).
constexpr float kPlatformReach = 36.0f;
// A barrel is worth a shot when this many living soldiers stand within its reach (world units).
constexpr int kGroupAroundBarrel = 2;
constexpr float kBarrelReach = 3.5f;

bool Standing(const ScreenTarget& target) {
  engine::Component* body = target.body.Get();
  if (body == nullptr || !body->Owner().ActiveInHierarchy()) return false;
  if (target.kind == TargetKind::Projectile) return true;
  if (target.kind == TargetKind::Gunman || target.kind == TargetKind::Soldier)
    return !static_cast<SoldierDie*>(body)->IsDead();
  return !static_cast<ExplosiveObject*>(body)->Exploded();
}

// A soldier is aimed at the chest, which shows over the cover that hides his legs, or else at
// his head.
constexpr float kChestAboveMiddle = 0.45f;
constexpr float kHeadAboveChest = 0.4f;

// The middle of the body: its collider's centre, else its origin.
engine::Vec3 AimPointOf(const engine::Component& body, TargetKind kind) {
  const auto* collider = body.GetComponent<engine::Collider>();
  engine::Vec3 point = collider != nullptr ? collider->Center() : engine::Vec3(0.0f);
  if (kind == TargetKind::Gunman || kind == TargetKind::Soldier) point.y += kChestAboveMiddle;
  return point;
}

// What the camera's line to a point passes through without being stopped: the tank, bullets,
// projectiles, bodies, debris, trigger volumes.
engine::LayerMask SightBlockers() {
  return {engine::LayerMask::Everything().value &
          ~engine::LayerMask::GetMask({"Ignore Raycast", "UI", "Player", "PlayerProjectile", "Projectile", "Ragdoll",
                                       "Debris", "PlayerSensor"})
               .value};
}

// Whether the camera's line to the target's aimed point meets the target first.
bool InSight(const engine::Camera& camera, const ScreenTarget& target) {
  const engine::Transform& body = target.body->GetTransform();
  const engine::Vec3 eye = camera.GetTransform().Position();
  const engine::Vec3 line = body.TransformPoint(target.localAimPoint) - eye;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(eye, line, hit, glm::length(line) + 0.5f, SightBlockers(),
                                engine::QueryTriggerInteraction::Ignore))
    return true;
  return hit.transform->IsChildOf(body);
}

std::optional<ScreenTarget> Seen(TargetKind kind, engine::Component& body) {
  ScreenTarget target{
      .kind = kind, .body = engine::Ref<engine::Component>(&body), .localAimPoint = AimPointOf(body, kind)};
  if (!BotEyes::Track(target)) return std::nullopt;
  const engine::Camera& camera = *engine::Camera::Main();
  if (kind != TargetKind::Projectile) {
    target.hidden = !InSight(camera, target);
    const bool soldier = kind == TargetKind::Gunman || kind == TargetKind::Soldier;
    if (target.hidden && soldier) {
      ScreenTarget head = target;
      head.localAimPoint.y += kHeadAboveChest;
      if (BotEyes::Track(head) && InSight(camera, head)) {
        target = head;
        target.hidden = false;
      }
    }
  }
  const engine::Vec3 seen = camera.WorldToScreenPoint(body.GetTransform().TransformPoint(target.localAimPoint));
  target.screenPoint = engine::Vec2(seen);
  target.depth = seen.z;
  return target;
}

TargetKind KindOf(const ExplosiveObject& explosive) {
  if (dynamic_cast<const HelicopterController*>(&explosive) != nullptr) return TargetKind::Helicopter;
  if (dynamic_cast<const EnemyTank*>(&explosive) != nullptr) return TargetKind::Armour;
  if (dynamic_cast<const BossEnemyPart*>(&explosive) != nullptr) return TargetKind::BossPart;
  if (dynamic_cast<const CarController*>(&explosive) != nullptr) return TargetKind::Car;
  return TargetKind::Barrel;
}

int LivingSoldiersNear(const engine::Vec3& at, const std::vector<SoldierDie*>& soldiers) {
  int near = 0;
  for (const SoldierDie* soldier : soldiers) {
    if (!soldier->IsDead() && glm::distance(soldier->GetTransform().Position(), at) <= kBarrelReach) ++near;
  }
  return near;
}

bool OnScreen(const engine::Vec2& point) {
  return point.x > 0.0f && point.y > 0.0f && point.x < static_cast<float>(engine::Screen::Width()) &&
         point.y < static_cast<float>(engine::Screen::Height());
}

}  // namespace

std::optional<engine::Vec2> BotEyes::Track(const ScreenTarget& target) {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr || !Standing(target)) return std::nullopt;
  const engine::Vec3 seen =
      camera->WorldToScreenPoint(target.body->GetTransform().TransformPoint(target.localAimPoint));
  if (seen.z <= 0.0f || seen.z > kGunReach || !OnScreen(engine::Vec2(seen))) return std::nullopt;
  return engine::Vec2(seen);
}

std::vector<ScreenTarget> BotEyes::Look() {
  std::vector<ScreenTarget> seen;
  if (engine::Camera::Main() == nullptr) return seen;
  const engine::SceneRuntime& scenes = engine::World::Current().Scenes();

  // Projectiles are timed on game time: in slow motion they are slow enough to shoot down.
  const double gameTime = engine::Time::GameTime();
  std::map<std::int64_t, Sighting> projectiles;
  for (EnemyMissile* missile : scenes.FindObjectsOfType<EnemyMissile>()) {
    const auto target = Seen(TargetKind::Projectile, *missile);
    if (!target) continue;
    const engine::Vec3 where = missile->GetTransform().Position();
    projectiles[missile->InstanceId()] = {where, gameTime};
    const auto before = projectiles_.find(missile->InstanceId());
    if (before == projectiles_.end() || gameTime <= before->second.time) continue;
    const float speed =
        glm::distance(where, before->second.position) / static_cast<float>(gameTime - before->second.time);
    if (speed > kInFlightSpeed && speed < kCatchableProjectileSpeed) seen.push_back(*target);
  }
  projectiles_ = std::move(projectiles);

  const std::vector<SoldierDie*> soldiers = scenes.FindObjectsOfType<SoldierDie>();
  for (SoldierDie* soldier : soldiers) {
    if (soldier->IsDead()) continue;
    if (const auto target = Seen(soldier->IsActive() ? TargetKind::Gunman : TargetKind::Soldier, *soldier))
      seen.push_back(*target);
  }
  for (ExplosiveObject* explosive : scenes.FindObjectsOfType<ExplosiveObject>()) {
    const TargetKind kind = KindOf(*explosive);
    if (kind == TargetKind::Barrel &&
        (dynamic_cast<ExplosiveBarrel*>(explosive) == nullptr ||
         LivingSoldiersNear(explosive->GetTransform().Position(), soldiers) < kGroupAroundBarrel))
      continue;
    if (const auto target = Seen(kind, *explosive)) seen.push_back(*target);
  }
  const auto near = [](const ScreenTarget& target) { return target.depth <= kPlatformReach; };
  if (std::any_of(seen.begin(), seen.end(), near))
    std::erase_if(seen, [&near](const ScreenTarget& target) { return !near(target); });
  // What the gun can reach first, the most pressing kind first.
  std::stable_sort(seen.begin(), seen.end(),
                   [](const ScreenTarget& a, const ScreenTarget& b) { return a.Urgency() < b.Urgency(); });
  return seen;
}

std::optional<engine::Vec2> BotEyes::PressablePoint(const engine::SceneObject& control) {
  const auto* rect = control.GetComponent<engine::ui::RectTransform>();
  if (rect == nullptr) return std::nullopt;
  const auto corners = rect->WorldCorners();
  const engine::Vec2 middle = (engine::Vec2(corners[0]) + engine::Vec2(corners[2])) * 0.5f;
  if (!OnScreen(middle) || !Reaches(middle, control)) return std::nullopt;
  return middle;
}

bool BotEyes::Reaches(const engine::Vec2& point, const engine::SceneObject& control) {
  const engine::ui::Graphic* top = engine::ui::Canvas::RaycastAll(point);
  return top != nullptr && top->GetTransform().IsChildOf(control.GetTransform());
}

}  // namespace Brenvik::Autoplay
