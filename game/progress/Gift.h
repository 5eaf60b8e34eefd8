#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "game/progress/StoredFields.h"

namespace Brenvik {

// A reward given at a level number. Its flag lives on the asset, so it outlasts the run only when
// the save file lists the gift; the save keeps the flag alone (the level is authored).
class Gift : public engine::SharedAsset, public StoredFields {
 public:
  static void Describe(engine::TypeBuilder<Gift>& type);

  virtual void UnlockGift();
  std::vector<std::string> FieldsToStore() const override { return {"unlocked"}; }

  int level = 0;
  bool unlocked = false;
};

}  // namespace Brenvik
