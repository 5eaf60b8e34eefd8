#pragma once

#include "engine/core/Math.h"

namespace Brenvik::Autoplay {

// The built-in player's finger: it goes down, moves and goes up through the engine's input queue
// as the mouse does (pointer 0), so the UI routes it, the play area and the buttons hear it, and
// a recording holds it like a person's touches. Events queued in one frame are the next frame's
// input.
class BotFinger {
 public:
  static constexpr int kPointerId = 0;

  void Down(const engine::Vec2& at);
  void Up();
  // A tap: down and up in the same frame (a click on a button).
  void Tap(const engine::Vec2& at);
  // Drags the held finger by `step` pixels, kept on the screen; returns the step taken. The UI
  // starts a drag only once the finger is a few pixels from where it went down, so a first step
  // shorter than that swings out and is taken back on the next move.
  engine::Vec2 DragBy(const engine::Vec2& step);

  bool Held() const { return held_; }
  const engine::Vec2& Position() const { return position_; }

 private:
  void MoveTo(const engine::Vec2& to);

  engine::Vec2 position_{0.0f};
  engine::Vec2 pressedAt_{0.0f};
  bool held_ = false;
  bool dragging_ = false;
};

}  // namespace Brenvik::Autoplay
