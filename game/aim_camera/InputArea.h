#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "game/aim_camera/InputSystem.h"

namespace Brenvik {

// The UI element of the gameplay screen that takes the player's touches: it passes every pointer
// step on it to the touch hub.
class InputArea final : public engine::Component,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler {
 public:
  static void Describe(engine::TypeBuilder<InputArea>& type);

  void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(const engine::ui::PointerEventData& eventData) override;
  void OnBeginDrag(const engine::ui::PointerEventData& eventData) override;
  void OnDrag(const engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(const engine::ui::PointerEventData& eventData) override;

 private:
  InputSystem* _inputSystem = nullptr;
};

}  // namespace Brenvik
