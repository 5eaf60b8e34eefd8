/*
 * Turns raw pointer events into calls on the handlers of scene objects. OnPointerEvent ray-casts,
 * fills one event record and passes it to Press, Move or Release, which share the state kept per
 * pointer id from its down to its up. Hover runs first on a press or move and last on a release,
 * so enter comes before down and exit follows everything else. The same record goes to every
 * handler, so its drag fields are adjusted between calls.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {
namespace {

// Starts with the object itself and ends at its root; null gives an empty chain, which lets Hover
// treat "nothing under the pointer" like any other target.
std::vector<SceneObject*> ChainUp(SceneObject* from) {
  std::vector<SceneObject*> chain;
  for (SceneObject* object = from; object != nullptr; object = object->Parent()) chain.push_back(object);
  return chain;
}

bool Contains(const std::vector<SceneObject*>& chain, const SceneObject* object) {
  return std::find(chain.begin(), chain.end(), object) != chain.end();
}

bool DragsAtOnce(SceneObject* object) {
  if (object == nullptr) return false;
  for (const IDragHandler* handler : object->GetComponents<IDragHandler>()) {
    if (ExecuteEvents::IsLiveHandler(handler) && handler->DragsAtOnce()) return true;
  }
  return false;
}

}  // namespace

void EventSystem::OnPointerEvent(const PointerEvent& event) {
  Graphic* hit = Canvas::RaycastAll(event.position);
  PointerEventData data{
      event.pointerId, event.position, event.delta, event.position, hit != nullptr ? &hit->Owner() : nullptr, false};
  switch (event.phase) {
    case PointerPhase::Down: {
      // A down always starts from fresh state, replacing whatever an earlier press with the same
      // id left behind.
      Pointer& pointer = pointers_[event.pointerId] = Pointer{};
      Press(pointer, data);
      return;
    }
    case PointerPhase::Move:
    case PointerPhase::Up: {
      const auto found = pointers_.find(event.pointerId);
      // Without a recorded down there is nothing to move or release, so a pointer that is merely
      // passing over causes no enter or exit.
      if (found == pointers_.end()) return;
      // The record was built with the current position as its press position; the stored one
      // replaces it before handlers see it.
      data.pressPosition = found->second.pressPosition;
      data.dragging = found->second.dragging;
      if (event.phase == PointerPhase::Move) {
        Move(found->second, data);
      } else {
        Release(found->second, data);
        pointers_.erase(found);
      }
    }
  }
}

void EventSystem::Press(Pointer& pointer, PointerEventData& data) {
  pointer.pressPosition = data.position;
  pointer.lastDragPosition = data.position;
  pointer.eligibleForClick = true;
  Hover(pointer, data.hitObject, data);
  SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      data.hitObject, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
  // An object with only a click handler still has to count as pressed, or Release could never
  // match it with the object clicked.
  pointer.pressed =
      pressed != nullptr ? pressed : ExecuteEvents::FindHandlerObject<IPointerClickHandler>(data.hitObject);
  pointer.dragged = ExecuteEvents::FindHandlerObject<IDragHandler>(data.hitObject);
}

void EventSystem::Move(Pointer& pointer, PointerEventData& data) {
  Hover(pointer, data.hitObject, data);
  SceneObject* dragged = pointer.dragged.Get();
  if (dragged == nullptr) return;
  if (!pointer.dragging) {
    const bool farEnough = glm::length(data.position - pointer.pressPosition) >= kDragThreshold;
    if (!farEnough && !DragsAtOnce(dragged)) return;
    pointer.dragging = true;
    data.dragging = true;
    // No drag step has run yet, so the last drag position is still the press position. Pressed at
    // x 100, a move to 104 does nothing and a move to 112 begins the drag with a delta of 12, not
    // 8.
    data.delta = data.position - pointer.lastDragPosition;
    ExecuteEvents::Execute<IBeginDragHandler>(dragged, [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
    // The drag has taken the pointer over from another object, as when a list is dragged by a
    // button in it. That object hears its up now, and clearing it keeps Release from sending a
    // second one.
    if (pointer.pressed.Get() != dragged) {
      ExecuteEvents::Execute<IPointerUpHandler>(pointer.pressed.Get(),
                                                [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
      pointer.eligibleForClick = false;
      pointer.pressed = nullptr;
    }
  }
  DragStep(pointer, data);
}

void EventSystem::DragStep(Pointer& pointer, PointerEventData& data) {
  // The delta covers movement since the last drag step and is put back afterwards, because Release
  // goes on to use the same record for OnPointerUp.
  const Vec2 eventDelta = data.delta;
  data.delta = data.position - pointer.lastDragPosition;
  pointer.lastDragPosition = data.position;
  ExecuteEvents::Execute<IDragHandler>(pointer.dragged.Get(), [&](IDragHandler& handler) { handler.OnDrag(data); });
  data.delta = eventDelta;
}

void EventSystem::Release(Pointer& pointer, PointerEventData& data) {
  // The pointer can lift at a place no move reported; this step delivers the remaining movement
  // before the drag ends.
  if (pointer.dragging && data.position != pointer.lastDragPosition) DragStep(pointer, data);
  SceneObject* pressed = pointer.pressed.Get();
  ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
  const SceneObject* clicked = ExecuteEvents::FindHandlerObject<IPointerClickHandler>(data.hitObject);
  // The press and the release must lead to the same object. If a child took the down but only its
  // parent handles clicks, the two differ and no click is sent.
  if (pressed != nullptr && pressed == clicked && pointer.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(pressed,
                                                 [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
  }
  if (pointer.dragging) {
    // Drag steps have already delivered all the movement, so the end of the drag reports none.
    data.delta = Vec2(0.0f);
    ExecuteEvents::Execute<IEndDragHandler>(pointer.dragged.Get(),
                                            [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
  }
  Hover(pointer, nullptr, data);
}

void EventSystem::Hover(Pointer& pointer, SceneObject* target, PointerEventData& data) {
  SceneObject* previous = pointer.entered.Get();
  if (previous == target) return;
  const std::vector<SceneObject*> left = ChainUp(previous);
  const std::vector<SceneObject*> entered = ChainUp(target);
  for (SceneObject* object : left) {
    // Both chains run up to the root, so from the first shared object on everything is shared.
    // Moving between two buttons of one panel exits the first and enters the second, while the
    // panel hears nothing.
    if (Contains(entered, object)) break;
    ExecuteEvents::Execute<IPointerExitHandler>(object,
                                                [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
  }
  for (SceneObject* object : entered) {
    if (Contains(left, object)) break;
    ExecuteEvents::Execute<IPointerEnterHandler>(object,
                                                 [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
  }
  pointer.entered = target;
}

}  // namespace engine::ui
