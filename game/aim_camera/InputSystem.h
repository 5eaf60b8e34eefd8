#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/Multicast.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"

namespace Brenvik {

// The touch hub: the finger's steps on the play area (the mouse in a window, a controller's
// trigger and stick) as five callbacks. Listeners add and remove themselves and are called in
// the order they were added; a callback without listeners does nothing.
class InputSystem final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<InputSystem>& type);

  // A finger went down on the play area.
  engine::Multicast<> touchDownEvent;
  // The finger went up.
  engine::Multicast<> touchUpEvent;
  // The finger moved while dragging; `delta` is the movement since the previous drag event.
  engine::Multicast<const engine::ui::PointerEventData&> onDrag;
  engine::Multicast<const engine::ui::PointerEventData&> onBeginDrag;
  engine::Multicast<const engine::ui::PointerEventData&> onEndDrag;
};

}  // namespace Brenvik
