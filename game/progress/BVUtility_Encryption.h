#pragma once

#include "game/progress/AesCbc.h"

// Encrypts text for the storage utility: AES-256-CBC with PKCS#7 padding, Base64 text outside.
// The key and vector come from an EncryptionSecrets asset.
class BVUtility_Encryption final : public Brenvik::AesCbc {
 public:
  using AesCbc::AesCbc;
};
