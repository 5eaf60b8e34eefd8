#pragma once

#include <array>
#include <string>

#include "engine/ui/Text.h"

namespace Brenvik::Systems::Utility::UITextExtensions {

// Reverses the order of the space-separated words of each line as laid out on screen, and sets the
// text to those lines joined by the platform's line separator.
void Arabicize(engine::ui::Text& text);
// The first two laid-out lines (empty where the text has fewer).
std::array<std::string, 2> GetLinesData(engine::ui::Text& text);

}  // namespace Brenvik::Systems::Utility::UITextExtensions
