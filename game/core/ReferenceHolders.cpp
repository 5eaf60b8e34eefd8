/*
 * Registers the three reference-holding assets as shared assets; none of them declares a Describe.
 */
#include "game/core/ReferenceHolders.h"

#include "engine/core/TypeRegistry.h"

namespace Brenvik {

IRONCOURSE_TYPE(SceneObjectReference, engine::SharedAsset);
IRONCOURSE_TYPE(BulletsLauncherReference, engine::SharedAsset);
IRONCOURSE_TYPE(MissileLauncherReference, engine::SharedAsset);

}  // namespace Brenvik
