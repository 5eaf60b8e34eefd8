#pragma once

#include <string>
#include <string_view>

namespace Brenvik::Systems::Utility::CustomExtensions {

// The text in a rich-text colour tag: "<color=" + hex + ">" + text + "</color>".
std::string AsHexColoredText(std::string_view text, std::string_view hex);

}  // namespace Brenvik::Systems::Utility::CustomExtensions
