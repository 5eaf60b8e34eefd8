/*
 * Blasts, immediate kills and the player's touch all end in TakeHit, where the hit count falls and
 * the shoot-down begins. The shoot-down first stops the flight and the departure, then Crash takes
 * over the same transform with a spin and a fall. When the fall completes, the base class's
 * explosion runs at the place reached. `_destroyed` lets this sequence run once.
 */
#include "game/helicopters/HelicopterController.h"

#include <algorithm>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "game/feedback/PropertyBlockChanger.h"

namespace Brenvik {
namespace {

constexpr float kCrashHeight = 1.0f;

}  // namespace

void HelicopterController::Describe(engine::TypeBuilder<HelicopterController>& type) {
  type.Field("_soldiers", &HelicopterController::_soldiers)
      .Field("_enemyHealthBar", &HelicopterController::_enemyHealthBar)
      .Field("_meshRenderer", &HelicopterController::_meshRenderer)
      .Field("_helicopterMove", &HelicopterController::_helicopterMove)
      .Field("_metalHit", &HelicopterController::_metalHit)
      .Field("_destroyDuration", &HelicopterController::_destroyDuration)
      .Field("_rotationDuration", &HelicopterController::_rotationDuration);
}

void HelicopterController::Awake() {
  ExplosiveObject::Awake();
  _helicopterLeave = GetComponent<HelicopterLeave>();
  for (HelicopterRopeDrop* drop : GetComponents<HelicopterRopeDrop>()) _helicopterRopeDrop.emplace_back(drop);
  // Kept as the bar's full value, because `_noHits` itself counts down: with 4 hits, the first one
  // shows 3 / 4 = 0.75.
  _cachedNOBullets = static_cast<int>(_noHits);
}

void HelicopterController::OnDestroy() {
  spin_.Kill();
  fall_.Kill();
}

void HelicopterController::Explode(const engine::Vec3& /*hit*/) { TakeHit(); }

void HelicopterController::ExplodeImmediate(float /*power*/) {
  // One hit is left on purpose, so the decrement in TakeHit lands on exactly 0 whatever the count
  // was before. If the helicopter is already falling, `_destroyed` still stops a second crash.
  _noHits = 1.0f;
  TakeHit();
}

void HelicopterController::OnContact(const engine::Collision& collision) {
  if (!collision.transform->CompareTag("Player")) return;
  _noHits = 1.0f;
  TakeHit();
}

void HelicopterController::TakeHit() {
  _noHits -= 1.0f;
  if (_metalHit != nullptr) _metalHit->Play();
  // Hits taken during the fall push the count below 0, so the bar's value is held at 0.
  if (_enemyHealthBar) _enemyHealthBar->UpdateUI(std::max(0.0f, _noHits) / static_cast<float>(_cachedNOBullets));
  if (_meshRenderer) engine::Scheduler::Start(PropertyBlockChanger::DoHitAnimation(*_meshRenderer), Owner());
  if (_noHits != 0.0f || _destroyed) return;
  _destroyed = true;
  // Both movers must stop before Crash, or their tweens would go on moving the transform that the
  // fall moves.
  if (_helicopterMove) _helicopterMove->StopMove();
  if (_helicopterLeave) {
    _helicopterLeave->destroyed = true;
    _helicopterLeave->StopMove();
  }
  Crash();
  if (_enemyHealthBar) {
    // The bar's parent is switched off, which hides everything grouped with the bar; a bar without
    // a parent stays as it is.
    if (engine::Transform* holder = _enemyHealthBar->GetTransform().Parent()) holder->Owner().SetActive(false);
  }
  for (const engine::Ref<HelicopterRopeDrop>& drop : _helicopterRopeDrop) {
    if (drop) drop->DestroyRope();
  }
  const engine::Vec3 position = GetTransform().Position();
  for (const engine::Ref<SoldierDie>& soldier : _soldiers) {
    if (soldier) soldier->Die(position);
  }
}

void HelicopterController::Crash() {
  engine::Transform& body = GetTransform();
  spin_ = engine::Tweens::AddLocalRotation(body, engine::Vec3(0.0f, 360.0f, 0.0f), _rotationDuration)
              .SetEase(engine::Ease::Linear)
              .SetLoops(engine::Tween::kEndless, engine::LoopType::Incremental);
  engine::Vec3 ground = body.Position();
  ground.y = kCrashHeight;
  fall_ = engine::Tweens::Move(body, ground, _destroyDuration).OnComplete([this] {
    spin_.Kill();
    // The base version is named explicitly: the override in this class would only count another
    // hit.
    ExplosiveObject::Explode(GetTransform().Position());
  });
}

IRONCOURSE_TYPE(HelicopterController, ExplosiveObject);

}  // namespace Brenvik
