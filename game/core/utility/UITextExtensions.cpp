/*
 * Reads the lines of a text as the canvas has laid them out, and either writes them back with the
 * words of each line reversed or returns the first two. Both paths force a canvas update before
 * reading.
 */
#include "game/core/utility/UITextExtensions.h"

#include "engine/ui/Canvas.h"
#include "game/core/utility/StringExtensions.h"

namespace Brenvik::Systems::Utility {
namespace {

// Laid out as the screen shows it now.
const std::vector<engine::ui::TextLine>& LaidOutLines(engine::ui::Text& text) {
  engine::ui::Canvas::ForceUpdateCanvases();
  return text.Lines();
}

// A break left on the line would stick to its last word, which ReversedWords moves to the front.
std::string WithoutLineBreak(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

}  // namespace

void UITextExtensions::Arabicize(engine::ui::Text& text) {
  std::string arabicized;
  for (const engine::ui::TextLine& line : LaidOutLines(text)) {
    if (!arabicized.empty()) arabicized += '\n';
    arabicized += StringExtensions::ReversedWords(WithoutLineBreak(line.text));
  }
  // Set only after the loop, which reads the text's own lines by reference.
  text.SetText(std::move(arabicized));
}

std::array<std::string, 2> UITextExtensions::GetLinesData(engine::ui::Text& text) {
  std::array<std::string, 2> lines;
  const auto& laidOut = LaidOutLines(text);
  for (std::size_t i = 0; i < lines.size() && i < laidOut.size(); ++i) lines[i] = WithoutLineBreak(laidOut[i].text);
  return lines;
}

}  // namespace Brenvik::Systems::Utility
