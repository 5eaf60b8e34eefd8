/*
 * Links an event channel to a systems handler: while the asset is enabled, a raise of the channel
 * is passed on to `_storageSystem`.
 */
#include "game/level/StorageHandler.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void StorageHandler::Describe(engine::TypeBuilder<StorageHandler>& type) {
  type.RequiredField("_whenToHandle", &StorageHandler::_whenToHandle)
      .RequiredField("_storageSystem", &StorageHandler::_storageSystem);
  type.Method("Handle", &StorageHandler::Handle);
}

void StorageHandler::OnEnable() {
  if (_whenToHandle != nullptr) _whenToHandle->Subscribe(this, &StorageHandler::Handle);
}

void StorageHandler::OnDisable() {
  // Names the same object and method as OnEnable, so it undoes exactly that subscription.
  if (_whenToHandle != nullptr) _whenToHandle->Unsubscribe(this, &StorageHandler::Handle);
}

void StorageHandler::Handle() {
  if (_storageSystem != nullptr) _storageSystem->Handle();
}

IRONCOURSE_TYPE(StorageHandler, engine::SharedAsset);

}  // namespace Brenvik
