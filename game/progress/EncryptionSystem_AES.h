#pragma once

#include "game/progress/AesCbc.h"

namespace Brenvik::Systems::Core {

// The same encryption as the storage utility's, with a key and vector of its own.
class EncryptionSystem_AES final : public AesCbc {
 public:
  using AesCbc::AesCbc;
};

}  // namespace Brenvik::Systems::Core
