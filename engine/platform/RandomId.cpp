/*
 * Turns bytes from OpenSSL's generator into text: two digits per byte for hexadecimal, one
 * character per accepted byte for alphanumeric.
 */
#include "engine/platform/RandomId.h"

#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

std::vector<unsigned char> RandomBytes(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
    throw std::runtime_error("the system's random generator failed");
  }
  return bytes;
}

}  // namespace

std::string RandomHex(std::size_t bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (const unsigned char byte : RandomBytes(bytes)) {
    // High half first: byte 0x3f gives "3f".
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0F];
  }
  return text;
}

std::string RandomAlphanumeric(std::size_t length) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr unsigned kSize = sizeof kAlphabet - 1;
  // Bytes of 248 and above are dropped, so that each of the 62 characters is as likely.
  constexpr unsigned kLimit = 256 - 256 % kSize;
  std::string text;
  while (text.size() < length) {
    // Asks for 8 bytes more than are missing, so that dropped bytes seldom cost another round; for
    // 20 characters the first round draws 28. Byte 247 is the last accepted and maps to index 61,
    // "9"; surplus bytes are discarded.
    for (const unsigned char byte : RandomBytes(length - text.size() + 8)) {
      if (byte < kLimit && text.size() < length) text += kAlphabet[byte % kSize];
    }
  }
  return text;
}

}  // namespace engine
