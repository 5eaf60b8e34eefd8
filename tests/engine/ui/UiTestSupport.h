#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace ui_testing {

// A headless world with one canvas over the default 540 × 960 screen at one pixel per canvas
// unit, so canvas points are screen pixels.
class CanvasWorld {
 public:
  CanvasWorld() : canvas_(engine::ui::RectTransform::Create("Canvas")) {
    canvas_.Owner().AddComponent<engine::ui::Canvas>();
  }

  testing_support::TestWorld& World() { return world_; }
  engine::ui::RectTransform& CanvasRect() { return canvas_; }

  // A rectangle of `size` whose centre is at screen point `centre`, under `parent` (the canvas
  // when null), anchored to the canvas's lower-left corner.
  engine::ui::RectTransform& AddRect(const std::string& name, const engine::Vec2& centre, const engine::Vec2& size,
                                     engine::ui::RectTransform* parent = nullptr) {
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Create(name, parent != nullptr ? parent : &canvas_);
    const engine::Vec2 parentCorner =
        engine::Vec2(rect.ParentRectTransform()->GetTransform().Position()) + rect.ParentRect().position;
    rect.SetLayout(engine::Vec2(0.0f), engine::Vec2(0.0f), centre - parentCorner, size);
    return rect;
  }

  engine::ui::Image& AddImage(const std::string& name, const engine::Vec2& centre, const engine::Vec2& size,
                              engine::ui::RectTransform* parent = nullptr) {
    return AddRect(name, centre, size, parent).Owner().AddComponent<engine::ui::Image>();
  }

 private:
  testing_support::TestWorld world_;
  engine::ui::RectTransform& canvas_;
};

}  // namespace ui_testing
