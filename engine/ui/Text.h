#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
class Font;
}  // namespace engine

namespace engine::ui {

// Text in the object's rectangle, in the built-in font (DejaVu Sans) unless given another. With
// `richText`, colour tags colour parts of it (see RichText.h); a tag's alpha is multiplied by the
// text's own, so fading the text fades them too. The laid-out lines are kept for callers.
//
// Data: {"type": "Text", "text": "Tap to play", "fontSize": 64, "color": "#FFFFFF",
//        "alignment": "MiddleCenter", "horizontalOverflow": "Wrap", "verticalOverflow": "Truncate",
//        "lineSpacing": 1, "richText": true, "raycastTarget": false}
class Text : public Graphic {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool RichText() const { return richText_; }
  void SetRichText(bool rich);
  // nullptr: the built-in font (which may be missing, then nothing is drawn).
  const Font* GetFont() const;
  void SetFont(const Font* font);

  // The lines as laid out in the current rectangle (empty without a font).
  const std::vector<TextLine>& Lines() const { return Generated().lines; }

  const Texture* MainTexture() const override;
  void PopulateMesh(UiMesh& mesh, const Color& color) const override;
  // The widest line unbroken, and the height of every line broken at the current width.
  Vec2 PreferredSize() const override;

  static void Describe(TypeBuilder<Text>& type);

 private:
  // Laid out again when the text, a setting or the rectangle changed.
  const GeneratedText& Generated() const;
  TextSettings Settings() const;
  void Changed() {
    dirty_ = true;
    preferred_.reset();
  }

  std::string text_;
  float fontSize_ = TextSettings{}.fontSize;
  float lineSpacing_ = TextSettings{}.lineSpacing;
  TextAnchor alignment_ = TextSettings{}.alignment;
  HorizontalWrapMode horizontalOverflow_ = TextSettings{}.horizontalOverflow;
  VerticalWrapMode verticalOverflow_ = TextSettings{}.verticalOverflow;
  bool richText_ = TextSettings{}.richText;
  const Font* font_ = nullptr;
  mutable GeneratedText generated_;
  mutable Rect generatedRect_;
  mutable bool dirty_ = true;
  // The preferred size, for the width it was measured at.
  mutable std::optional<std::pair<float, Vec2>> preferred_;
};

}  // namespace engine::ui
