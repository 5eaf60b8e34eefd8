#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Brenvik::Systems::Core::UIElements {

// The base of the game's text components: it wraps the UI text on its object (or its `_text`).
class TextElement : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TextElement>& type);

  // Found on first use and kept; null (reported) when the object has no text.
  engine::ui::Text* ThisText();
  virtual void SetText(std::string text);

 protected:
  TextElement() = default;

 private:
  engine::Ref<engine::ui::Text> _text;
};

}  // namespace Brenvik::Systems::Core::UIElements
