#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/SimpleEvent.h"
#include "game/core/SystemsHandler.h"

namespace Brenvik {

// Runs the storage sequence (the save file's loading) when its channel is raised.
class StorageHandler : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<StorageHandler>& type);

  void OnEnable() override;
  void OnDisable() override;
  void Handle();

 private:
  Systems::Core::Events::SimpleEvent* _whenToHandle = nullptr;
  Systems::Core::Handler::SystemsHandler* _storageSystem = nullptr;
};

}  // namespace Brenvik
