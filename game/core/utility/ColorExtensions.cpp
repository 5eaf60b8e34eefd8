/*
 * Changes the alpha of colours, converts them to and from hexadecimal text, and wraps text in a
 * colour tag. Reading takes one digit pair at a time through Channel, which divides by 255;
 * writing goes through AsByte, which multiplies by 255. No state is kept between calls, and
 * unreadable text is reported by exception.
 */
#include "game/core/utility/ColorExtensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "game/core/utility/CustomExtensions.h"

namespace Brenvik::Systems::Utility {
namespace {

// The caller makes sure that two characters exist at `position`. Parsing stops at the first
// character that is not a digit, so "1G" reads 1 but fails the test on `end`. "80" gives 128 /
// 255, about 0.502.
float Channel(const std::string& hex, std::size_t position) {
  unsigned value = 0;
  const char* first = hex.data() + position;
  const auto [end, error] = std::from_chars(first, first + 2, value, 16);
  if (error != std::errc{} || end != first + 2) throw std::invalid_argument("\"" + hex + "\" is not a hexadecimal colour");
  return static_cast<float>(value) / 255.0f;
}

}  // namespace

engine::Color ColorExtensions::WithAlpha(const engine::Color& color, float alpha) { return color.WithAlpha(alpha); }

engine::Color ColorExtensions::IncreaseAlpha(const engine::Color& color, float delta) {
  return color.WithAlpha(color.a + delta);
}

engine::Color ColorExtensions::DecreaseAlpha(const engine::Color& color, float delta) {
  return color.WithAlpha(color.a - delta);
}

engine::Color ColorExtensions::HexStringToColor(std::string_view text) {
  std::string hex(text);
  std::erase(hex, '#');
  if (hex.size() < 6) throw std::invalid_argument("\"" + std::string(text) + "\" is not a hexadecimal colour");
  // The length check above guarantees the pairs at 0, 2 and 4; the pair at 6 is read only when
  // there are exactly eight digits.
  const float alpha = hex.size() == 8 ? Channel(hex, 6) : 1.0f;
  return {Channel(hex, 0), Channel(hex, 2), Channel(hex, 4), alpha};
}

std::string ColorExtensions::ToRGBHex(const engine::Color& color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "#";
  for (float channel : {color.r, color.g, color.b}) {
    const std::uint8_t byte = AsByte(channel);
    // High four bits first, then the low four: 200 is 0xC8, so index 12 gives "C" and index 8
    // gives "8".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

std::uint8_t ColorExtensions::AsByte(float value) {
  // NaN compares false with everything, so it would pass the clamp; it reads as 0.
  if (std::isnan(value)) return 0;
  // The cast drops the fraction: 0.5 becomes 127.5 and then 127.
  return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f);
}

std::string ColorExtensions::AsHexColoredText(std::string_view text, std::string_view hex) {
  return CustomExtensions::AsHexColoredText(text, hex);
}

// Declared in CustomExtensions.h and shared with the ColorExtensions function above. `hex` goes in
// as given; no "#" is added.
std::string CustomExtensions::AsHexColoredText(std::string_view text, std::string_view hex) {
  return "<color=" + std::string(hex) + ">" + std::string(text) + "</color>";
}

}  // namespace Brenvik::Systems::Utility
