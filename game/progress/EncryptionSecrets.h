#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "game/progress/SecretBytes.h"

namespace Brenvik {

// The AES-256 key and initialisation vector of an encryption utility, kept in data rather than in
// the program.
class EncryptionSecrets : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<EncryptionSecrets>& type);

  SecretBytes<32> key;
  SecretBytes<16> vector;
};

}  // namespace Brenvik
