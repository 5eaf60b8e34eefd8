#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/render/Font.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

// Whether lines break at the rectangle's width (at the last space, or inside a word longer than
// a line) or run on.
enum class HorizontalWrapMode { Wrap, Overflow };
IRONCOURSE_ENUM(HorizontalWrapMode, Wrap, Overflow)
// Whether lines that do not fit the rectangle's height are left out or drawn anyway.
enum class VerticalWrapMode { Truncate, Overflow };
IRONCOURSE_ENUM(VerticalWrapMode, Truncate, Overflow)

struct TextSettings {
  // The height of a line (lowest descender to highest ascender), in canvas units.
  float fontSize = 40.0f;
  // Distance from one line's top to the next, in line heights.
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool richText = true;

  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

// A line as laid out: where it starts in the source text (in bytes) and its source text (colour
// tags included, the line break or the space it broke at left out), its width, and the height of
// its top edge in the rectangle's space.
struct TextLine {
  std::size_t start = 0;
  std::string text;
  float width = 0.0f;
  float top = 0.0f;
};

struct TextGlyph {
  GlyphQuad quad;
  // The colour of a colour tag, or none for the text's own colour.
  std::optional<Color> color;
};

struct GeneratedText {
  // Every line, also those a truncating text leaves out.
  std::vector<TextLine> lines;
  // The letters of the lines shown, in the rectangle's space.
  std::vector<TextGlyph> glyphs;
  // The widest line and the height of the lines shown.
  Vec2 size{0.0f};
};

// Lays out text in a rectangle: lines break at "\n" and, when wrapping, at the rectangle's
// width; the block of lines is aligned in the rectangle (vertically) and each line in its width.
GeneratedText GenerateText(const Font& font, std::string_view text, const TextSettings& settings, const Rect& rect);

}  // namespace engine::ui
