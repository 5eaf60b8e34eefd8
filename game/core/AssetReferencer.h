#pragma once

#include <string>
#include <vector>

#include "engine/assets/SharedAsset.h"
#include "engine/scene/Component.h"

namespace Brenvik {

// Holds the shared assets a scene needs, so they are known to be loaded while it exists; the UI
// system resets the UI sub-states listed here. `_folder` only helps authors keep the list.
class AssetReferencer : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AssetReferencer>& type);

  std::vector<engine::SharedAsset*> sharedAssets;

 private:
  std::string _folder;
};

}  // namespace Brenvik
