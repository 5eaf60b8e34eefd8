#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/Texture.h"

namespace engine {

// One letter of laid-out text: a rectangle (y up) and where it is in the font's atlas.
struct GlyphQuad {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 uvMin{0.0f};
  Vec2 uvMax{0.0f};
};

// One character at a line height: its letter's rectangle relative to the pen on the baseline,
// and how far the pen moves on. Spaces (and characters the font draws empty) show no letter.
struct GlyphMetrics {
  GlyphQuad quad;
  float advance = 0.0f;
  bool visible = false;
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  // The block's width and height (lines × line height).
  Vec2 size{0.0f};
};

// A TrueType font rasterised once into an atlas texture (Latin letters, digits, punctuation,
// Latin-1 and the common typographic signs); text in 3D and in the UI is drawn from it.
// Characters the atlas lacks are drawn as "?".
class Font {
 public:
  static constexpr float kDefaultRasterHeight = 48.0f;
  static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // Throws std::runtime_error when the file cannot be read or is no font.
  Font(const std::filesystem::path& file, float rasterHeight = kDefaultRasterHeight);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // DejaVu Sans, loaded on first use and kept for the run; nullptr (with one error in the log)
  // when the font file is missing.
  static const Font* Default();

  const Texture& Atlas() const { return *atlas_; }
  // Lays out UTF-8 text ("\n" breaks lines) with lines `lineHeight` apart (the height of the
  // font's letters from the lowest descender to the highest ascender), relative to the anchor
  // point of the block.
  TextLayout Layout(std::string_view text, float lineHeight, TextAnchor anchor = TextAnchor::UpperLeft) const;
  // The width of the widest line at that line height.
  float Measure(std::string_view text, float lineHeight) const;
  // For callers that lay out text themselves (the UI's wrapping and colour tags).
  GlyphMetrics Metrics(char32_t character, float lineHeight) const;
  // How far below the top of a line its baseline lies.
  float BaselineOffset(float lineHeight) const;

 private:
  struct Glyph;
  struct Line {
    std::vector<GlyphQuad> glyphs;
    float width = 0.0f;
  };

  Line LayOutLine(std::u32string_view line, float lineHeight) const;
  const Glyph* Find(char32_t character) const;

  std::vector<unsigned char> file_;
  std::unique_ptr<Texture> atlas_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  float rasterHeight_;
  float ascent_ = 0.0f;
};

}  // namespace engine
