#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/SoldierDie.h"
#include "game/helicopters/HelicopterLeave.h"
#include "game/helicopters/HelicopterMove.h"
#include "game/helicopters/HelicopterRopeDrop.h"
#include "game/services/audio/AudioData.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {

// A helicopter's damage: every hit costs one of `_noHits`, clangs, flashes and lowers the bar; the
// last one shoots it down. A missile blast or the tank's touch shoots it down at once. Shot down,
// it stops flying and will not leave, its ropes vanish and its listed soldiers die; it spins down
// to a height of 1 in `_destroyDuration` seconds and there bursts into debris.
class HelicopterController final : public ExplosiveObject {
 public:
  static void Describe(engine::TypeBuilder<HelicopterController>& type);

  void Awake() override;
  void OnDestroy() override;

  void Explode(const engine::Vec3& hit) override;
  void ExplodeImmediate(float power) override;

  bool Destroyed() const { return _destroyed; }

 protected:
  void OnContact(const engine::Collision& collision) override;

 private:
  void TakeHit();
  void Crash();

  std::vector<engine::Ref<SoldierDie>> _soldiers;
  engine::Ref<UI::EnemyHealthBar> _enemyHealthBar;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  engine::Ref<HelicopterMove> _helicopterMove;
  Systems::Audio::AudioData* _metalHit = nullptr;
  float _destroyDuration = 0.0f;
  float _rotationDuration = 0.0f;

  bool _destroyed = false;
  engine::Ref<HelicopterLeave> _helicopterLeave;
  std::vector<engine::Ref<HelicopterRopeDrop>> _helicopterRopeDrop;
  int _cachedNOBullets = 0;
  engine::Tween spin_;
  engine::Tween fall_;
};

}  // namespace Brenvik
