// UI text: lines broken at the width, colour tags, alignment, truncation, and the lines callers read.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::TextAnchor;
using engine::Vec2;
using engine::ui::GenerateText;
using engine::ui::Rect;
using engine::ui::TextSettings;

// Default() returns a pointer that may be null; throwing turns that into a failed test with a
// clear reason instead of a null dereference.
const engine::Font& Dejavu() {
  const engine::Font* font = engine::Font::Default();
  if (font == nullptr) throw std::runtime_error("the built-in font is missing");
  return *font;
}

// The default of 40 must equal the default font size of TextSettings, because several tests
// measure with it and then generate text from empty settings.
float Width(std::string_view text, float size = 40.0f) { return Dejavu().Measure(text, size); }

// Collects each line's source text, tags included, so that a whole layout can be compared in one
// go.
std::vector<std::string> LineTexts(const engine::ui::GeneratedText& generated) {
  std::vector<std::string> texts;
  for (const engine::ui::TextLine& line : generated.lines) texts.push_back(line.text);
  return texts;
}

TEST(TextLines, LinesBreakAtTheLastSpaceThatFitsAndAtLineBreaks) {
  // One unit of slack absorbs rounding, yet is far too little for another word.
  const Rect rect{{0, 0}, {Width("lorem ipsum") + 1.0f, 400}};
  const auto generated = GenerateText(Dejavu(), "lorem ipsum dolor sit\namet", {}, rect);
  // The space or line break at which a line ends belongs to neither line.
  EXPECT_EQ(LineTexts(generated), (std::vector<std::string>{"lorem ipsum", "dolor sit", "amet"}));
  // Starts count from the beginning of the source, dropped characters included: "lorem ipsum " is
  // 12 long, and "dolor sit" with its line break adds 10 to make 22.
  EXPECT_EQ(generated.lines[1].start, 12u);
  EXPECT_EQ(generated.lines[2].start, 22u);
  EXPECT_NEAR(generated.lines[0].width, Width("lorem ipsum"), 1e-3f);
}

TEST(TextLines, AWordLongerThanALineBreaksInside) {
  // With no space to break at, the break falls between letters. Half a unit guards the fourth
  // letter against rounding without admitting a fifth.
  const Rect rect{{0, 0}, {Width("abcd") + 0.5f, 400}};
  const auto generated = GenerateText(Dejavu(), "abcdefghij", {}, rect);
  EXPECT_EQ(LineTexts(generated), (std::vector<std::string>{"abcd", "efgh", "ij"}));
}

TEST(TextLines, WithoutWrappingLinesRunOn) {
  TextSettings settings;
  settings.horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
  // Ten units are much narrower than the text, so wrapping would have split it.
  const auto generated = GenerateText(Dejavu(), "lorem ipsum dolor", settings, {{0, 0}, {10, 400}});
  EXPECT_EQ(generated.lines.size(), 1u);
}

TEST(TextLines, TagsStayInTheLinesSourceButTakeNoRoom) {
  const std::string text = "<color=#FF0000>lorem</color> ipsum";
  // Wide enough for either word but not both. If the tags were measured as text, the first word
  // would not fit.
  const Rect rect{{0, 0}, {std::max(Width("lorem"), Width("ipsum")) + 1.0f, 400}};
  const auto generated = GenerateText(Dejavu(), text, {}, rect);
  EXPECT_EQ(LineTexts(generated), (std::vector<std::string>{"<color=#FF0000>lorem</color>", "ipsum"}));
  // The offset includes the tags: 15 for the opening one, 5 for the word, 8 for the closing one
  // and 1 for the space, which is 29.
  EXPECT_EQ(generated.lines[1].start, text.find("ipsum"));
}

TEST(TextLines, ATruncatingTextShowsTheLinesThatFitAndListsThemAll) {
  TextSettings settings;
  settings.fontSize = 40.0f;
  settings.lineSpacing = 1.5f;
  // The first line takes 40 and each further one 40 × 1.5 = 60, so two lines need 100 of the 105
  // and a third would need 160.
  const Rect rect{{0, 0}, {1000, 105}};
  const auto truncated = GenerateText(Dejavu(), "one\ntwo\nthree", settings, rect);
  EXPECT_EQ(truncated.lines.size(), 3u);
  EXPECT_FLOAT_EQ(truncated.size.y, 100.0f) << "two lines: 40 + 60";
  // Tops are measured upwards in the rectangle's own coordinates. The second line starts 60 below
  // the first, at 45, and its height of 40 ends at 5, which is 100 below the top.
  EXPECT_FLOAT_EQ(truncated.lines[1].top, 105.0f - 60.0f);
  // Nothing else changes, so the additional glyphs can only be those of the third line.
  settings.verticalOverflow = engine::ui::VerticalWrapMode::Overflow;
  const auto overflowing = GenerateText(Dejavu(), "one\ntwo\nthree", settings, rect);
  EXPECT_GT(overflowing.glyphs.size(), truncated.glyphs.size());
}

TEST(TextLines, TheBlockAndEachLineAreAligned) {
  const Rect rect{{-100, -50}, {200, 100}};
  const float width = Width("HHHH");
  struct Case {
    TextAnchor alignment;
    float left;
    float top;
  };
  // The rectangle runs from (-100, -50) to (100, 50), and the single line is 40 high. Centred, its
  // top is at 40 / 2 = 20; at the bottom, it is at -50 + 40 = -10.
  const Case cases[] = {{TextAnchor::UpperLeft, -100, 50},
                        {TextAnchor::MiddleCenter, -width / 2, 20},
                        {TextAnchor::LowerRight, 100 - width, -10}};
  const engine::GlyphMetrics letter = Dejavu().Metrics(U'H', 40.0f);
  for (const Case& c : cases) {
    TextSettings settings;
    settings.alignment = c.alignment;
    const auto generated = GenerateText(Dejavu(), "HHHH", settings, rect);
    EXPECT_NEAR(generated.lines[0].top, c.top, 1e-3f);
    const engine::GlyphQuad& first = generated.glyphs.front().quad;
    // The letter's own quad is relative to the pen on the baseline, so the expected corner is the
    // line's left edge, or its baseline, plus that offset.
    EXPECT_NEAR(first.min.x, c.left + letter.quad.min.x, 1e-3f);
    EXPECT_NEAR(first.max.y, c.top - Dejavu().BaselineOffset(40.0f) + letter.quad.max.y, 1e-3f);
  }
}

TEST(RichText, ColourTagsColourWhatIsBetweenThemAndOtherTagsAreText) {
  const auto characters =
      engine::ui::ParseRichText("a<color=#00FF0080>b<color=\"#0000FF\">c</color>d</color>e<b>", true);
  std::string plain;
  // The narrowing cast is fine because the sample is plain ASCII.
  for (const auto& character : characters) plain.push_back(static_cast<char>(character.code));
  EXPECT_EQ(plain, "abcde<b>");
  EXPECT_FALSE(characters[0].color.has_value());
  // The last two digits are alpha: hexadecimal 80 is 128 of 255.
  EXPECT_EQ(characters[1].color, Color(0, 1, 0, 128 / 255.0f));
  EXPECT_EQ(characters[2].color, Color(0, 0, 1, 1));
  // Closing the inner tag brings back the outer colour, so tags nest.
  EXPECT_EQ(characters[3].color, characters[1].color);
  EXPECT_FALSE(characters[4].color.has_value());
  // The position in the source, not in the visible text: five visible characters come down to
  // index 4, but two opening tags of 17 and two closing ones of 8 precede this one, so 4 + 34 + 16
  // = 54.
  EXPECT_EQ(characters[4].byte, 54u);

  EXPECT_EQ(engine::ui::ParseRichText("<color=#FF0000>x</color>", false).size(), 24u) << "tags as text";
  EXPECT_EQ(engine::ui::ParseRichText("<color=red>x", true).size(), 12u) << "only hexadecimal colours";
}

TEST(TextComponent, LinesFollowTheRectangleAndTagColoursFadeWithTheText) {
  ui_testing::CanvasWorld canvas;
  engine::ui::RectTransform& rect = canvas.AddRect("Label", {270, 480}, {Width("lorem ipsum") + 1.0f, 300});
  auto& text = rect.Owner().AddComponent<engine::ui::Text>();
  text.SetText("lorem ipsum <color=#FF0000>dolor</color>");
  EXPECT_EQ(text.Lines().size(), 2u);
  rect.SetSizeDelta({1000, 300});
  // No frame runs between the resize and this call, so Lines() must reflect the new width at once.
  EXPECT_EQ(text.Lines().size(), 1u);

  text.SetColor(Color(1, 1, 1, 0.5f));
  engine::ui::UiMesh mesh;
  text.PopulateMesh(mesh, text.DrawnColor());
  // The last vertex belongs to the tagged word and the first to the untagged text. The tag
  // supplies the red, while the alpha of 0.5 still comes from the text.
  EXPECT_EQ(mesh.vertices.back().color, engine::Vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(mesh.vertices.front().color, engine::Vec4(1, 1, 1, 0.5f));
  EXPECT_GT(text.PreferredSize().x, Width("lorem ipsum dolor") - 1.0f);
}

}  // namespace
