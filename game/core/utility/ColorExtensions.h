#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace Brenvik::Systems::Utility::ColorExtensions {

engine::Color WithAlpha(const engine::Color& color, float alpha);
// Alpha plus or minus `delta`, not clamped.
engine::Color IncreaseAlpha(const engine::Color& color, float delta);
engine::Color DecreaseAlpha(const engine::Color& color, float delta);
// Every "#" removed, then hexadecimal pairs: red, green, blue and, with eight digits, alpha
// (255 otherwise), each over 255. Text that is not hexadecimal throws std::invalid_argument.
engine::Color HexStringToColor(std::string_view text);
// "#RRGGBB" in upper case, each channel as AsByte gives it; alpha left out.
std::string ToRGBHex(const engine::Color& color);
// The value clamped to [0, 1], times 255, truncated; NaN gives 0.
std::uint8_t AsByte(float value);
// The text in a rich-text colour tag.
std::string AsHexColoredText(std::string_view text, std::string_view hex);

}  // namespace Brenvik::Systems::Utility::ColorExtensions
