#pragma once

#include <span>

#include "engine/core/Math.h"
#include "engine/platform/InputFrame.h"
#include "engine/platform/PointerEvent.h"

namespace engine {

class InputFeed;

// Pointer, key and controller input of the running game. The platform's event pump (or the
// built-in player, or a test) queues what happened; at the start of the next frame the queue
// becomes that frame's input: it is handed to the pointer sinks and answers the polling calls
// until the next frame starts. With a feed set (a replay), the feed gives each frame's input and
// whatever was queued is dropped.
class Input {
 public:
  // Queued for the next frame; the delta comes from the pointer's previous event.
  static void QueuePointer(int pointerId, PointerPhase phase, const Vec2& position);
  static void QueueKey(Key key, bool down);
  // The controller's state from now on; the next frame reads the latest one queued.
  static void QueueController(const ControllerState& state);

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
  // The keys that went down or up for this frame, in order.
  static std::span<const KeyChange> FrameKeyChanges();

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  // The controller as this frame sees it (all zero, not connected, without one).
  static const ControllerState& Controller();

  // A sink hears events until it is removed; adding it twice has no effect.
  static void AddPointerSink(PointerEventSink& sink);
  static void RemovePointerSink(PointerEventSink& sink);

  // The feed that replaces the devices from the next frame on (nullptr: the devices again). The
  // feed must outlive its setting; Reset forgets it.
  static void SetFeed(InputFeed* feed);
  static InputFeed* Feed();

  // The frame loop's side: the queue (or the feed) becomes this frame's input and goes to the sinks.
  static void BeginFrame();
  // Nothing held, nothing queued, no sinks, no feed (a new world).
  static void Reset();
};

}  // namespace engine
