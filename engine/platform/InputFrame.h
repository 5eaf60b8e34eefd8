#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/PointerEvent.h"

namespace engine {

// The keys the game and the app react to: Esc (back / pause), F3 (frame-time overlay),
// F11 (fullscreen), F12 (screenshot), Space (the sandboxes' own actions).
enum class Key { Escape, F3, F11, F12, Space };

// A key that went down or up.
struct KeyChange {
  Key key = Key::Escape;
  bool down = false;
  bool operator==(const KeyChange&) const = default;
};

// The first game controller's sticks and triggers. Sticks go from −1 to 1 on each axis (x to the
// right, y up), triggers from 0 (released) to 1 (pulled all the way); within the dead zone a stick
// reads 0.
struct ControllerState {
  bool connected = false;
  Vec2 leftStick{0.0f};
  Vec2 rightStick{0.0f};
  float leftTrigger = 0.0f;
  float rightTrigger = 0.0f;
  bool operator==(const ControllerState&) const = default;
};

// Everything a frame's input consists of, in the order it happened: what the devices (or the
// built-in player, a test, a replay) gave since the previous frame.
struct InputFrame {
  std::vector<PointerEvent> pointers;
  std::vector<KeyChange> keys;
  // The controller as it stands at the frame's start, when it changed since the previous frame.
  std::optional<ControllerState> controller;

  bool Empty() const { return pointers.empty() && keys.empty() && !controller; }
};

}  // namespace engine
