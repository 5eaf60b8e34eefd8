#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/EncryptionSecrets.h"

namespace Brenvik {

using Bytes = std::vector<std::uint8_t>;

// AES-256 in CBC mode with PKCS#7 padding, and the Base64 text form used around it (standard
// alphabet, trailing "=" signs). One encryption and one decryption transform are made with the
// object and reused for every call.
class AesCbc {
 public:
  explicit AesCbc(const EncryptionSecrets& secrets);
  ~AesCbc();
  AesCbc(const AesCbc&) = delete;
  AesCbc& operator=(const AesCbc&) = delete;

  // Throws std::runtime_error when the transform fails (a wrong key or damaged data on decryption).
  Bytes Encrypt(const Bytes& plain) const;
  Bytes Decrypt(const Bytes& cipher) const;
  // UTF-8 text in, Base64 text out, and back.
  std::string Encrypt(std::string_view text) const;
  std::string Decrypt(std::string_view base64) const;

  static std::string ToBase64(const Bytes& bytes);
  // Throws std::invalid_argument for text that is not Base64.
  static Bytes FromBase64(std::string_view text);

 private:
  struct Transforms;
  Bytes Transform(const Bytes& input, bool encrypt) const;

  SecretBytes<32> key_;
  SecretBytes<16> vector_;
  std::unique_ptr<Transforms> transforms_;
};

}  // namespace Brenvik
