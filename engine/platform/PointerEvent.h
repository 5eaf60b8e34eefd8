#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

// One step of a finger (or of the mouse, which stands for the finger): it went down, moved
// while down, or went up. Positions are pixels from the lower-left corner of the game view.
struct PointerEvent {
  // The mouse is pointer 0; touches are numbered from 1 in the order they land.
  int pointerId = 0;
  PointerPhase phase = PointerPhase::Down;
  Vec2 position{0.0f};
  // Movement since this pointer's previous event (zero on Down).
  Vec2 delta{0.0f};
  bool operator==(const PointerEvent&) const = default;
};

// Whoever consumes pointer events as they happen (the UI's event system). Sinks hear every
// event of a frame at the start of that frame, in the order the events came.
class PointerEventSink {
 public:
  virtual ~PointerEventSink() = default;
  virtual void OnPointerEvent(const PointerEvent& event) = 0;
};

}  // namespace engine
