/*
 * Lays out a string on demand and turns the result into textured quads. The setters merely store a
 * value and mark two caches stale; the layout is generated when the mesh or the lines are next
 * asked for, so several changes in a row cost one layout. Preferred size has its own cache,
 * because it is measured with other overflow settings than the drawn layout.
 */
#include "engine/ui/Text.h"

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

IRONCOURSE_TYPE(Text, Graphic);

void Text::SetText(std::string text) {
  // Setting the same text again keeps both caches, so a caller may repeat it without a new layout.
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

void Text::SetFontSize(float size) {
  fontSize_ = size;
  Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
  alignment_ = alignment;
  Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  horizontalOverflow_ = mode;
  Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  verticalOverflow_ = mode;
  Changed();
}

void Text::SetLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  Changed();
}

void Text::SetRichText(bool rich) {
  richText_ = rich;
  Changed();
}

const Font* Text::GetFont() const { return font_ != nullptr ? font_ : Font::Default(); }

void Text::SetFont(const Font* font) {
  font_ = font;
  Changed();
}

TextSettings Text::Settings() const {
  return {fontSize_, lineSpacing_, alignment_, horizontalOverflow_, verticalOverflow_, richText_};
}

const GeneratedText& Text::Generated() const {
  const RectTransform* rectTransform = GetRectTransform();
  const Rect rect = rectTransform != nullptr ? rectTransform->GetRect() : Rect{};
  // A resized rectangle does not go through Changed(), so it is compared here with the one last
  // laid out in.
  if (!dirty_ && rect == generatedRect_) return generated_;
  const Font* font = GetFont();
  generated_ = font != nullptr ? GenerateText(*font, text_, Settings(), rect) : GeneratedText{};
  generatedRect_ = rect;
  dirty_ = false;
  return generated_;
}

const Texture* Text::MainTexture() const {
  const Font* font = GetFont();
  return font != nullptr ? &font->Atlas() : nullptr;
}

void Text::PopulateMesh(UiMesh& mesh, const Color& color) const {
  for (const TextGlyph& glyph : Generated().glyphs) {
    // Alphas multiply: a tag at 0.5 in a text at 0.5 is drawn at 0.25.
    const Color drawn = glyph.color ? glyph.color->WithAlpha(glyph.color->a * color.a) : color;
    mesh.AddRect({glyph.quad.min, glyph.quad.max - glyph.quad.min},
                 {glyph.quad.uvMin, glyph.quad.uvMax - glyph.quad.uvMin}, drawn);
  }
}

Vec2 Text::PreferredSize() const {
  const Font* font = GetFont();
  const RectTransform* rectTransform = GetRectTransform();
  if (font == nullptr || rectTransform == nullptr) return Vec2(0.0f);
  const Rect rect = rectTransform->GetRect();
  // The width alone is a sufficient key: both measurements let lines overflow vertically, so the
  // rectangle's height has no effect on them.
  if (preferred_ && preferred_->first == rect.size.x) return preferred_->second;
  TextSettings unbroken = Settings();
  unbroken.horizontalOverflow = HorizontalWrapMode::Overflow;
  unbroken.verticalOverflow = VerticalWrapMode::Overflow;
  TextSettings everyLine = Settings();
  everyLine.verticalOverflow = VerticalWrapMode::Overflow;
  // Two layouts are needed, since wrapping shortens lines. Two words 100 wide with a space of 10,
  // in a width of 150 at font size 40 and spacing 1, give 210 × 80.
  const Vec2 size(GenerateText(*font, text_, unbroken, rect).size.x,
                  GenerateText(*font, text_, everyLine, rect).size.y);
  preferred_.emplace(rect.size.x, size);
  return size;
}

void Text::Describe(TypeBuilder<Text>& type) {
  type.Field("text", &Text::text_)
      .Field("fontSize", &Text::fontSize_)
      .Field("alignment", &Text::alignment_)
      .Field("horizontalOverflow", &Text::horizontalOverflow_)
      .Field("verticalOverflow", &Text::verticalOverflow_)
      .Field("lineSpacing", &Text::lineSpacing_)
      .Field("richText", &Text::richText_)
      .Method("SetText", &Text::SetText);
}

}  // namespace engine::ui
