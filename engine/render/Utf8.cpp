/*
 * Decodes UTF-8 one character at a time; DecodeUtf8 loops until the index reaches the end, and
 * each step advances by at least one byte.
 */
#include "engine/render/Utf8.h"

namespace engine {

// `index` must be below the text's size, since the lead byte is read unchecked.
char32_t NextCodePoint(std::string_view text, std::size_t& index) {
  const auto lead = static_cast<unsigned char>(text[index]);
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || index + static_cast<std::size_t>(length) > text.size()) {
    ++index;
    return U'?';
  }
  // The mask strips the length bits: for C3 A9, C3 & 1F gives 3, and adding the six bits 29 gives
  // E9.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    code = (code << 6) | (static_cast<unsigned char>(text[index + static_cast<std::size_t>(k)]) & 0x3F);
  }
  index += static_cast<std::size_t>(length);
  return code;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  for (std::size_t i = 0; i < text.size();) decoded.push_back(NextCodePoint(text, i));
  return decoded;
}

}  // namespace engine
