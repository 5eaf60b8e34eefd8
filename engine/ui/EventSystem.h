#pragma once

#include <map>

#include "engine/core/Ref.h"
#include "engine/platform/PointerEvent.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Turns each pointer event into UI events. Every event ray-casts the canvases (Canvas::RaycastAll:
// the topmost ray-cast target, honouring canvas groups); for each pointer:
//   down  enter/exit for the object hit, then OnPointerDown on the first down handler up from it;
//         that object (or, without one, the first click handler) is the pressed object, and the
//         first drag handler up from the hit is the drag object;
//   move  enter/exit; once the pointer is `kDragThreshold` pixels from where it went down (at once
//         for handlers that drag at once), OnBeginDrag, and from then OnDrag on every move — the
//         first drag's delta is the movement since the press. When the drag object is not the
//         pressed one, the pressed one hears OnPointerUp then and no click follows;
//   up    a last OnDrag for movement not yet dragged, OnPointerUp on the pressed object, OnPointerClick
//         when the first click handler up from the object now hit is the pressed object, OnEndDrag,
//         then exit from everything entered (a lifted finger is nowhere).
class EventSystem final : public PointerEventSink {
 public:
  static constexpr float kDragThreshold = 10.0f;

  void OnPointerEvent(const PointerEvent& event) override;

 private:
  struct Pointer {
    Ref<SceneObject> entered;
    Ref<SceneObject> pressed;
    Ref<SceneObject> dragged;
    bool dragging = false;
    bool eligibleForClick = false;
    Vec2 pressPosition{0.0f};
    Vec2 lastDragPosition{0.0f};
  };

  void Press(Pointer& pointer, PointerEventData& data);
  void Move(Pointer& pointer, PointerEventData& data);
  void Release(Pointer& pointer, PointerEventData& data);
  void DragStep(Pointer& pointer, PointerEventData& data);
  // Exit for the objects left, enter for those now under the pointer, up to the parent they share.
  static void Hover(Pointer& pointer, SceneObject* target, PointerEventData& data);

  std::map<int, Pointer> pointers_;
};

}  // namespace engine::ui
