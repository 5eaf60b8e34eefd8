/*
 * Turns presses, drags and releases into pointer events queued with the engine's input,
 * remembering where the finger is and where it went down. One stroke runs from Down through DragBy
 * to Up. Each point is clamped to the screen first, so Position() matches what was queued.
 */
#include "game/autoplay/BotFinger.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"

namespace Brenvik::Autoplay {
namespace {

// Keeps the finger this far inside the screen's edges.
constexpr float kEdgeMargin = 2.0f;

engine::Vec2 OnScreen(const engine::Vec2& point) {
  return {std::clamp(point.x, kEdgeMargin, static_cast<float>(engine::Screen::Width()) - kEdgeMargin),
          std::clamp(point.y, kEdgeMargin, static_cast<float>(engine::Screen::Height()) - kEdgeMargin)};
}

}  // namespace

void BotFinger::Down(const engine::Vec2& at) {
  // A new press ends the old one first, so each queued Down is matched by an Up.
  if (held_) Up();
  position_ = OnScreen(at);
  pressedAt_ = position_;
  held_ = true;
  dragging_ = false;
  engine::Input::QueuePointer(kPointerId, engine::PointerPhase::Down, position_);
}

void BotFinger::Up() {
  if (!held_) return;
  held_ = false;
  engine::Input::QueuePointer(kPointerId, engine::PointerPhase::Up, position_);
}

void BotFinger::Tap(const engine::Vec2& at) {
  Down(at);
  Up();
}

engine::Vec2 BotFinger::DragBy(const engine::Vec2& step) {
  if (!held_ || step == engine::Vec2(0.0f)) return engine::Vec2(0.0f);
  const engine::Vec2 from = position_;
  if (!dragging_) {
    // Past the UI's threshold first; the swing is dragged like any other move.
    const float swing = engine::ui::EventSystem::kDragThreshold + 2.0f;
    if (glm::length(from + step - pressedAt_) <= engine::ui::EventSystem::kDragThreshold) {
      // Swings sideways, to the right unless that would reach the margin. With a threshold of 10
      // the swing is 12: on a screen 1080 wide, x = 1070 gives 1082, not below 1078, so it goes
      // left.
      const engine::Vec2 out = from.x + swing < static_cast<float>(engine::Screen::Width()) - kEdgeMargin
                                   ? engine::Vec2(swing, 0.0f)
                                   : engine::Vec2(-swing, 0.0f);
      MoveTo(from + out);
      dragging_ = true;
      return position_ - from;
    }
    dragging_ = true;
  }
  MoveTo(from + step);
  // The clamped move, not the requested step; zero when the finger is already against the edge.
  return position_ - from;
}

void BotFinger::MoveTo(const engine::Vec2& to) {
  const engine::Vec2 target = OnScreen(to);
  if (target == position_) return;
  position_ = target;
  engine::Input::QueuePointer(kPointerId, engine::PointerPhase::Move, position_);
}

}  // namespace Brenvik::Autoplay
