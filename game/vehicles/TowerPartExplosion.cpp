#include "game/vehicles/TowerPartExplosion.h"

#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"

namespace Brenvik {

void TowerPartExplosion::Describe(engine::TypeBuilder<TowerPartExplosion>& type) {
  type.Field("_partsObject", &TowerPartExplosion::_partsObject);
}

void TowerPartExplosion::Explode(const engine::Vec3& /*hit*/) {
  // The piece stays until the end of the frame: later hits in the same frame find it broken
  // (and the contact reaction finds it exploded, so the shake is not raised again).
  if (_exploded) return;
  _exploded = true;
  if (_partsObject) _partsObject->SetActive(true);
  onDestroy.Invoke();
  engine::Destroy(&Owner());
}

IRONCOURSE_TYPE(TowerPartExplosion, ExplosiveObject);

}  // namespace Brenvik
