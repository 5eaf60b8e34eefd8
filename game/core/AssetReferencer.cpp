/*
 * Registers the fields of a component that only holds data: a list of assets and a folder name.
 */
#include "game/core/AssetReferencer.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void AssetReferencer::Describe(engine::TypeBuilder<AssetReferencer>& type) {
  type.Field("_folder", &AssetReferencer::_folder).Field("sharedAssets", &AssetReferencer::sharedAssets);
}

IRONCOURSE_TYPE(AssetReferencer, engine::Component);

}  // namespace Brenvik
