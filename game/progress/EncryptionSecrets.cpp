/*
 * Fills the key and vector from hexadecimal text, two digits to a byte.
 */
#include "game/progress/EncryptionSecrets.h"

#include <charconv>

namespace Brenvik {

bool ReadHexBytes(const std::string& text, std::uint8_t* bytes, std::size_t count) {
  if (text.size() != count * 2) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const char* first = text.data() + i * 2;
    const auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
    // Parsing stops at the first character that is not a digit: "4g" yields 4 without an error,
    // and only the end position shows that one character was left over.
    if (error != std::errc{} || end != first + 2) return false;
  }
  return true;
}

void EncryptionSecrets::Describe(engine::TypeBuilder<EncryptionSecrets>& type) {
  type.Field("key", &EncryptionSecrets::key).Field("vector", &EncryptionSecrets::vector);
}

IRONCOURSE_TYPE(EncryptionSecrets, engine::SharedAsset);

}  // namespace Brenvik
