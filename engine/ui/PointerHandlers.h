#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// The pointer events a component can handle, by implementing the interface. Each event goes to
// the first object, from the one hit up through its parents, that has an enabled component
// implementing the interface, and there to every such component in component order (see
// EventSystem for who hears what, and when).

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// Heard by the object that heard the pointer go down, wherever the pointer goes up.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// The pointer went down and up on the same handler, with no drag of another handler between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// Entering and leaving are heard by every object between the one hit and the nearest parent it
// shares with the previous one.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

// The object of the drag handler found where the pointer went down hears the drag.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
  // A handler that drags from the first movement, without waiting for the drag threshold
  // (a slider's handle).
  virtual bool DragsAtOnce() const { return false; }
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
