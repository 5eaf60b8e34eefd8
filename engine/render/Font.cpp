/*
 * Rasterises a fixed set of characters into one atlas texture and turns text into textured
 * rectangles. The constructor does all the reading and packing; afterwards Metrics scales the
 * packed measurements to a line height, LayOutLine moves a pen along one line, and Layout stacks
 * the lines and shifts the block to its anchor. Glyphs and atlas stay as the constructor left
 * them, so the texture coordinates of a layout keep matching the atlas.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/core/LogSink.h"
#include "engine/render/Utf8.h"

namespace engine {

struct Font::Glyph {
  stbtt_packedchar packed;
};

namespace {

struct CharacterRange {
  char32_t first;
  int count;
};

// Printable ASCII, Latin-1, dashes / quotes / bullets / ellipsis, the euro sign.
constexpr std::array<CharacterRange, 4> kRanges{{{32, 95}, {160, 96}, {0x2010, 24}, {0x20AC, 1}}};
constexpr int kAtlasWidth = 512;
constexpr int kLargestAtlasHeight = 4096;

std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("the font file " + path.string() + " cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Packs every range into an atlas of `height` rows; false when they do not fit.
bool Pack(const std::vector<unsigned char>& file, float rasterHeight, int height, std::vector<unsigned char>& pixels,
          std::vector<stbtt_packedchar>& packed) {
  // Sizes the buffer for this height and clears whatever an earlier, smaller try drew.
  pixels.assign(static_cast<std::size_t>(kAtlasWidth * height), 0);
  stbtt_pack_context context;
  // The 1 is the padding in pixels between letters, which keeps a neighbour's edge out of a
  // letter's rectangle.
  if (stbtt_PackBegin(&context, pixels.data(), kAtlasWidth, height, 0, 1, nullptr) == 0) return false;
  std::vector<stbtt_pack_range> ranges;
  std::size_t offset = 0;
  for (const CharacterRange& range : kRanges) {
    // Each range fills its own stretch of the one array, in the order of kRanges: the second
    // starts at entry 95, the third at 191. The constructor walks the array in the same order to
    // give each character its glyph.
    ranges.push_back({rasterHeight, static_cast<int>(range.first), nullptr, range.count, packed.data() + offset, 0, 0});
    offset += static_cast<std::size_t>(range.count);
  }
  const int fitted = stbtt_PackFontRanges(&context, file.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
  stbtt_PackEnd(&context);
  return fitted != 0;
}

}  // namespace

Font::Font(const std::filesystem::path& file, float rasterHeight) : file_(ReadFile(file)), rasterHeight_(rasterHeight) {
  stbtt_fontinfo info;
  if (stbtt_InitFont(&info, file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0)) == 0) {
    throw std::runtime_error(file.string() + " is not a TrueType font");
  }
  int ascent = 0;
  int descent = 0;
  int gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // The ascent comes in the font's own units; the scale turns it into pixels at rasterHeight_,
  // from which BaselineOffset converts it to other line heights.
  ascent_ = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, rasterHeight_);

  std::size_t characters = 0;
  for (const CharacterRange& range : kRanges) characters += static_cast<std::size_t>(range.count);
  std::vector<stbtt_packedchar> packed(characters);
  std::vector<unsigned char> coverage;
  int height = 256;
  // Tries 256, 512, 1024, 2048 and 4096 rows and keeps the first height that fits; doubling past
  // the limit throws.
  while (!Pack(file_, rasterHeight_, height, coverage, packed)) {
    height *= 2;
    if (height > kLargestAtlasHeight)
      throw std::runtime_error("the letters of " + file.string() + " do not fit an atlas");
  }

  // White letters whose alpha is the coverage; the atlas rows run bottom up like every texture.
  Image atlas(kAtlasWidth, height, Color::Clear());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < kAtlasWidth; ++x) {
      const float alpha = coverage[static_cast<std::size_t>(y * kAtlasWidth + x)] / 255.0f;
      atlas.SetPixel(x, height - 1 - y, Color(1.0f, 1.0f, 1.0f, alpha));
    }
  }
  atlas_ = std::make_unique<Texture>(std::move(atlas));
  atlas_->SetName("Font atlas");
  std::size_t index = 0;
  for (const CharacterRange& range : kRanges) {
    for (int k = 0; k < range.count; ++k) glyphs_[range.first + static_cast<char32_t>(k)] = Glyph{packed[index++]};
  }
}

Font::~Font() = default;

const Font* Font::Default() {
  // Kept until the process ends: text may be drawn until the very last frame.
  static const Font* font = []() -> const Font* {
    // The initialiser runs once, so a failed load is not tried again: later calls get the same
    // nullptr.
    try {
      return new Font(kDefaultFile);
    } catch (const std::exception& error) {
      LogSink::Error(std::string("No text can be drawn: ") + error.what());
      return nullptr;
    }
  }();
  return font;
}

const Font::Glyph* Font::Find(char32_t character) const {
  const auto found = glyphs_.find(character);
  if (found != glyphs_.end()) return &found->second;
  // "?" is character 63, inside the first range (32 to 126), so it is in the table once the
  // constructor has finished.
  const auto fallback = glyphs_.find(U'?');
  return fallback != glyphs_.end() ? &fallback->second : nullptr;
}

GlyphMetrics Font::Metrics(char32_t character, float lineHeight) const {
  GlyphMetrics metrics;
  const Glyph* glyph = Find(character);
  if (glyph == nullptr) return metrics;
  // With a raster height of 48 and a line height of 24 the scale is 0.5: a letter packed with yoff
  // -30 and yoff2 4 then reaches from -2 to 15 around the baseline.
  const float scale = lineHeight / rasterHeight_;
  const Vec2 atlasSize(static_cast<float>(atlas_->Width()), static_cast<float>(atlas_->Height()));
  const stbtt_packedchar& p = glyph->packed;
  // The packer measures down from the baseline; layouts measure up.
  metrics.quad.min = {p.xoff * scale, -p.yoff2 * scale};
  metrics.quad.max = {p.xoff2 * scale, -p.yoff * scale};
  // The packer counts rows from the top and the atlas was filled upside down to that, hence the 1
  // minus. In an atlas 256 high, packed rows 64 to 96 give v from 0.625 to 0.75.
  metrics.quad.uvMin = {p.x0 / atlasSize.x, 1.0f - p.y1 / atlasSize.y};
  metrics.quad.uvMax = {p.x1 / atlasSize.x, 1.0f - p.y0 / atlasSize.y};
  metrics.advance = p.xadvance * scale;
  metrics.visible = p.x1 > p.x0;
  return metrics;
}

float Font::BaselineOffset(float lineHeight) const { return ascent_ * lineHeight / rasterHeight_; }

Font::Line Font::LayOutLine(std::u32string_view line, float lineHeight) const {
  Line laid;
  for (const char32_t character : line) {
    GlyphMetrics metrics = Metrics(character, lineHeight);
    if (metrics.visible) {
      // The width so far is also the pen position, so a letter moves right by the advances of the
      // characters before it. Invisible ones only add their advance.
      metrics.quad.min.x += laid.width;
      metrics.quad.max.x += laid.width;
      laid.glyphs.push_back(metrics.quad);
    }
    laid.width += metrics.advance;
  }
  return laid;
}

TextLayout Font::Layout(std::string_view text, float lineHeight, TextAnchor anchor) const {
  std::vector<Line> lines;
  const std::u32string decoded = DecodeUtf8(text);
  std::u32string_view rest = decoded;
  while (true) {
    const std::size_t end = rest.find(U'\n');
    // When no break is left, end is npos and substr takes the whole rest. Empty text therefore
    // gives one empty line, and a trailing break adds another, which counts towards the height.
    lines.push_back(LayOutLine(rest.substr(0, end), lineHeight));
    if (end == std::u32string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  TextLayout layout;
  for (const Line& line : lines) layout.size.x = std::max(layout.size.x, line.width);
  layout.size.y = lineHeight * static_cast<float>(lines.size());
  // Lines hang down from the top of the block; the anchor point then moves to the origin.
  const Vec2 fraction = AnchorFraction(anchor);
  // Measured from the top of the block, with y negative below it: a fraction of 1 gives 0, a
  // fraction of 0 the full height down.
  const Vec2 anchorPoint{fraction.x * layout.size.x, (fraction.y - 1.0f) * layout.size.y};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Vec2 shift{(layout.size.x - lines[i].width) * fraction.x,
                     -(static_cast<float>(i) * lineHeight + BaselineOffset(lineHeight))};
    for (GlyphQuad quad : lines[i].glyphs) {
      quad.min += shift - anchorPoint;
      quad.max += shift - anchorPoint;
      layout.glyphs.push_back(quad);
    }
  }
  return layout;
}

float Font::Measure(std::string_view text, float lineHeight) const { return Layout(text, lineHeight).size.x; }

}  // namespace engine
