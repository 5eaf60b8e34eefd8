/*
 * Toggles a canvas between its height at Awake and kHiddenHeight, using the canvas's present
 * height as the state.
 */
#include "game/screens/UICanvasButton.h"

#include "engine/scene/SceneCodecs.h"

namespace Brenvik {

void UICanvasButton::Describe(engine::TypeBuilder<UICanvasButton>& type) {
  type.RequiredField("_canvas", &UICanvasButton::_canvas);
}

void UICanvasButton::Awake() {
  FiveTapButton::Awake();
  if (_canvas) _cachedPos = _canvas->GetTransform().Position();
}

void UICanvasButton::OnFiveTaps() {
  if (!_canvas) return;
  engine::Transform& canvas = _canvas->GetTransform();
  engine::Vec3 position = canvas.Position();
  // Anything below 10000 counts as shown and goes up; at 10000 or above it returns to the cached
  // height. Current x and z are kept.
  position.y = position.y < kHiddenHeight ? kHiddenHeight : _cachedPos.y;
  canvas.SetPosition(position);
}

IRONCOURSE_TYPE(UICanvasButton, FiveTapButton);

}  // namespace Brenvik
