/*
 * Answers both ways of being struck with the same event raise, ignoring where the hit landed and
 * how strong it was.
 */
#include "game/enemies/TankDummy.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void TankDummy::Describe(engine::TypeBuilder<TankDummy>& type) {
  type.RequiredField("_onTankHit", &TankDummy::_onTankHit);
}

void TankDummy::Explode(const engine::Vec3& /*hit*/) { _onTankHit->Invoke(); }

void TankDummy::ExplodeImmediate(float /*power*/) { _onTankHit->Invoke(); }

IRONCOURSE_TYPE(TankDummy, ExplosiveObject);

}  // namespace Brenvik
