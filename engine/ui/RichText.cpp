/*
 * Turns UTF-8 text into a flat list of characters, reading colour tags in one pass from left to
 * right. At a '<' the parser tries an opening tag, whose colour goes on a stack, then a closing
 * tag, which pops it; what matches neither is decoded as an ordinary character. A character takes
 * the colour on top of the stack, so closing an inner tag brings back the outer colour.
 */
#include "engine/ui/RichText.h"

#include <utility>

#include "engine/render/Utf8.h"

namespace engine::ui {
namespace {

constexpr std::string_view kOpening = "<color=";
constexpr std::string_view kClosing = "</color>";

std::optional<int> HexDigit(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view value) {
  // These two lengths leave an even count of digits after '#', so value[i + 1] below stays in
  // range.
  if (value.size() != 7 && value.size() != 9) return std::nullopt;
  if (value.front() != '#') return std::nullopt;
  // Alpha stays 1 when only six digits are given.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 1, channel = 0; i < value.size(); i += 2, ++channel) {
    const std::optional<int> high = HexDigit(value[i]);
    const std::optional<int> low = HexDigit(value[i + 1]);
    if (!high || !low) return std::nullopt;
    // "80" gives 8 × 16 + 0 = 128, and so about 0.502.
    channels[channel] = static_cast<float>(*high * 16 + *low) / 255.0f;
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

// The colour of an opening tag at the start of `text`, and the tag's length.
std::optional<std::pair<Color, std::size_t>> OpeningTag(std::string_view text) {
  if (!text.starts_with(kOpening)) return std::nullopt;
  const std::size_t end = text.find('>');
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view value = text.substr(kOpening.size(), end - kOpening.size());
  // The length check keeps a lone quote from serving as both ends.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  const std::optional<Color> color = ParseHexColor(value);
  if (!color) return std::nullopt;
  return std::make_pair(*color, end + 1);
}

}  // namespace

std::vector<StyledCharacter> ParseRichText(std::string_view text, bool rich) {
  std::vector<StyledCharacter> characters;
  std::vector<Color> colors;
  for (std::size_t i = 0; i < text.size();) {
    if (rich && text[i] == '<') {
      if (const auto tag = OpeningTag(text.substr(i))) {
        colors.push_back(tag->first);
        i += tag->second;
        continue;
      }
      if (text.substr(i).starts_with(kClosing)) {
        // A closing tag with nothing open is still swallowed, without effect.
        if (!colors.empty()) colors.pop_back();
        i += kClosing.size();
        continue;
      }
    }
    // Taken before decoding moves `i` on, and counted with the tags: in "<color=#FF0000>A" the A
    // starts at byte 15.
    const std::size_t start = i;
    const char32_t code = NextCodePoint(text, i);
    if (code == U'\r') continue;
    characters.push_back({code, start, colors.empty() ? std::nullopt : std::optional<Color>(colors.back())});
  }
  return characters;
}

}  // namespace engine::ui
