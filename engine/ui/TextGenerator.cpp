/*
 * Turns source text into positioned glyph quads in two stages. The text is first parsed into
 * styled characters with an advance for each, and LineBreaker cuts these into ranges that index
 * both arrays. GenerateText then works out how many lines fit, aligns the block by that count, and
 * walks a pen along each shown line. Lines that do not fit are still measured and returned, but
 * get no glyphs.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <limits>

#include "engine/ui/RichText.h"

namespace engine::ui {
namespace {

// Characters [first, last) of the styled text, and its source bytes [startByte, endByte).
struct LineRange {
  std::size_t first = 0;
  std::size_t last = 0;
  std::size_t startByte = 0;
  std::size_t endByte = 0;
};

// Breaks greedily in one pass, holding the open line's first character, width and last space. Use
// an instance once, as Break moves the lines out, and keep both vectors alive meanwhile.
class LineBreaker {
 public:
  LineBreaker(const std::vector<StyledCharacter>& characters, const std::vector<float>& advances, float maxWidth)
      : characters_(characters), advances_(advances), maxWidth_(maxWidth) {}

  std::vector<LineRange> Break(std::size_t textSize) {
    for (std::size_t i = 0; i < characters_.size(); ++i) Take(i);
    // The last line has no break after it, so it is closed here; empty text therefore gives one
    // empty line.
    Close(characters_.size(), textSize, textSize);
    return std::move(lines_);
  }

 private:
  void Take(std::size_t i) {
    const StyledCharacter& character = characters_[i];
    if (character.code == U'\n') {
      Close(i, character.byte, character.byte + 1);
      first_ = i + 1;
      return;
    }
    // A space does not start a break, so it may hang over the edge. Requiring i > first_ leaves at
    // least one character on a line, however narrow the width.
    if (width_ + advances_[i] > maxWidth_ && i > first_ && character.code != U' ') {
      if (lastSpace_) {
        // Copied first, because Close() resets lastSpace_.
        const std::size_t space = *lastSpace_;
        Close(space, characters_[space].byte, characters_[space].byte + 1);
        first_ = space + 1;
        // Close() zeroed the width, so the letters carried over are added again. With advances of
        // 10 and a width of 50, "ab cde" breaks at "e": "ab" is closed and "cd" carries over 20.
        for (std::size_t k = first_; k < i; ++k) width_ += advances_[k];
      }
      // A word longer than a line breaks inside.
      if (width_ + advances_[i] > maxWidth_ && i > first_) {
        // No character is dropped here, so the next line starts at the very byte where this one
        // ends.
        Close(i, character.byte, character.byte);
        first_ = i;
      }
    }
    if (character.code == U' ') lastSpace_ = i;
    width_ += advances_[i];
  }

  // Ends the current line before character `last`; the next one starts at byte `nextStart`.
  void Close(std::size_t last, std::size_t endByte, std::size_t nextStart) {
    // first_ is left to the caller, because whether a character is skipped depends on the kind of
    // break.
    lines_.push_back({first_, last, startByte_, endByte});
    startByte_ = nextStart;
    width_ = 0.0f;
    lastSpace_.reset();
  }

  const std::vector<StyledCharacter>& characters_;
  const std::vector<float>& advances_;
  float maxWidth_;
  std::vector<LineRange> lines_;
  std::size_t first_ = 0;
  std::size_t startByte_ = 0;
  float width_ = 0.0f;
  std::optional<std::size_t> lastSpace_;
};

float BlockHeight(std::size_t lines, const TextSettings& settings) {
  if (lines == 0) return 0.0f;
  return settings.fontSize + static_cast<float>(lines - 1) * settings.fontSize * settings.lineSpacing;
}

// Truncation drops whole lines, even the first if it is too tall; the small tolerance keeps
// rounding from dropping a line that fits exactly.
std::size_t ShownLines(std::size_t lines, const TextSettings& settings, float height) {
  if (settings.verticalOverflow == VerticalWrapMode::Overflow) return lines;
  std::size_t shown = 0;
  while (shown < lines && BlockHeight(shown + 1, settings) <= height + 1e-3f) ++shown;
  return shown;
}

}  // namespace

GeneratedText GenerateText(const Font& font, std::string_view text, const TextSettings& settings, const Rect& rect) {
  const std::vector<StyledCharacter> characters = ParseRichText(text, settings.richText);
  std::vector<float> advances;
  advances.reserve(characters.size());
  for (const StyledCharacter& character : characters) {
    // Line breaks get an entry too, so advances and characters share their indices.
    advances.push_back(character.code == U'\n' ? 0.0f : font.Metrics(character.code, settings.fontSize).advance);
  }
  const float maxWidth =
      settings.horizontalOverflow == HorizontalWrapMode::Wrap ? rect.size.x : std::numeric_limits<float>::infinity();
  const std::vector<LineRange> ranges = LineBreaker(characters, advances, maxWidth).Break(text.size());

  GeneratedText generated;
  const std::size_t shown = ShownLines(ranges.size(), settings, rect.size.y);
  generated.size.y = BlockHeight(shown, settings);
  const Vec2 fraction = AnchorFraction(settings.alignment);
  // Y points up. In a rectangle from 0 to 200, a block of 80 at fraction 0.5 has its top at 100 +
  // 40 = 140, leaving 60 above and below.
  const float blockTop = rect.position.y + fraction.y * rect.size.y + (1.0f - fraction.y) * generated.size.y;
  const float pitch = settings.fontSize * settings.lineSpacing;
  const float baselineDrop = font.BaselineOffset(settings.fontSize);
  for (std::size_t index = 0; index < ranges.size(); ++index) {
    const LineRange& range = ranges[index];
    TextLine line{range.startByte, std::string(text.substr(range.startByte, range.endByte - range.startByte)), 0.0f,
                  blockTop - static_cast<float>(index) * pitch};
    for (std::size_t k = range.first; k < range.last; ++k) line.width += advances[k];
    // Taken over every line, truncated ones included, unlike the height.
    generated.size.x = std::max(generated.size.x, line.width);
    if (index < shown) {
      // A line wider than the rectangle makes the spare width negative, so a centred one sticks
      // out equally on both sides.
      Vec2 pen(rect.position.x + (rect.size.x - line.width) * fraction.x, line.top - baselineDrop);
      for (std::size_t k = range.first; k < range.last; ++k) {
        const GlyphMetrics metrics = font.Metrics(characters[k].code, settings.fontSize);
        if (metrics.visible) {
          GlyphQuad quad = metrics.quad;
          quad.min += pen;
          quad.max += pen;
          generated.glyphs.push_back({quad, characters[k].color});
        }
        // Characters without a visible glyph still move the pen.
        pen.x += metrics.advance;
      }
    }
    generated.lines.push_back(std::move(line));
  }
  return generated;
}

}  // namespace engine::ui
