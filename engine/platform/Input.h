#pragma once

#include <span>

#include "engine/core/Math.h"
#include "engine/platform/PointerEvent.h"

namespace engine {

// The keys the game and the app react to: Esc (back / pause), F3 (frame-time overlay),
// F11 (fullscreen), F12 (screenshot), Space (the sandboxes' own actions).
enum class Key { Escape, F3, F11, F12, Space };

// Pointer and key input of the running game. The platform's event pump (or the built-in player,
// or a test) queues what happened; at the start of the next frame the queue becomes that
// frame's input: it is handed to the pointer sinks and answers the polling calls until the
// next frame starts.
class Input {
 public:
  // Queued for the next frame; the delta comes from the pointer's previous event.
  static void QueuePointer(int pointerId, PointerPhase phase, const Vec2& position);
  static void QueueKey(Key key, bool down);

  // Some pointer is down (after this frame's events).
  static bool PointerHeld();
  // Where the latest pointer event happened.
  static Vec2 PointerPosition();
  // Some pointer went down / up during this frame.
  static bool PointerDown();
  static bool PointerUp();
  // Movement of all pointers during this frame.
  static Vec2 PointerDelta();
  static std::span<const PointerEvent> FrameEvents();

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  // A sink hears events until it is removed; adding it twice has no effect.
  static void AddPointerSink(PointerEventSink& sink);
  static void RemovePointerSink(PointerEventSink& sink);

  // The frame loop's side: the queue becomes this frame's input and goes to the sinks.
  static void BeginFrame();
  // Nothing held, nothing queued, no sinks (a new world).
  static void Reset();
};

}  // namespace engine
