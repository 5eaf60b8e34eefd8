/*
 * Hands each pointer callback of the UI element straight to the matching callback of the shared
 * touch hub, keeping no state of its own. The two touch callbacks drop the event data, while the
 * three drag callbacks pass it on, so listeners can read `delta`.
 */
#include "game/aim_camera/InputArea.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void InputArea::Describe(engine::TypeBuilder<InputArea>& type) {
  type.RequiredField("_inputSystem", &InputArea::_inputSystem);
}

void InputArea::OnPointerDown(const engine::ui::PointerEventData& /*eventData*/) {
  _inputSystem->touchDownEvent.Invoke();
}

void InputArea::OnPointerUp(const engine::ui::PointerEventData& /*eventData*/) { _inputSystem->touchUpEvent.Invoke(); }

void InputArea::OnBeginDrag(const engine::ui::PointerEventData& eventData) {
  _inputSystem->onBeginDrag.Invoke(eventData);
}

void InputArea::OnDrag(const engine::ui::PointerEventData& eventData) { _inputSystem->onDrag.Invoke(eventData); }

void InputArea::OnEndDrag(const engine::ui::PointerEventData& eventData) { _inputSystem->onEndDrag.Invoke(eventData); }

IRONCOURSE_TYPE(InputArea, engine::Component);

}  // namespace Brenvik
