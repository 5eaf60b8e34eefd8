#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Reads the UTF-8 character that starts at `index` and moves `index` past it. A malformed or
// cut-off sequence reads as "?" and only its first byte is skipped.
char32_t NextCodePoint(std::string_view text, std::size_t& index);

std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
