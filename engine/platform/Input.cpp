/*
 * Keeps the input of the whole process in one static state with two sides: what is queued between
 * frames, and what the current frame reads. The Queue calls fill the first side, and BeginFrame
 * moves it (or the feed's frame) to the second and passes the pointer events to the sinks. The
 * polling calls read only that second side, so an event queued mid-frame stays unseen until the
 * next BeginFrame.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/InputFeed.h"

namespace engine {
namespace {

// Must match the number of Key enumerators: the key arrays are indexed by the enumerator's value,
// so a sixth key without a larger count would index past their end.
constexpr std::size_t kKeyCount = 5;

struct InputState {
  InputFrame queued;
  std::vector<PointerEvent> frameEvents;
  std::vector<KeyChange> frameKeys;
  // Last known position of each pointer (for deltas) and whether it is down.
  std::map<int, Vec2> lastPositions;
  // A released pointer keeps its entry with the value false, which is why PointerHeld looks at the
  // values and not at the map's size.
  std::map<int, bool> held;
  Vec2 position{0.0f};
  Vec2 frameDelta{0.0f};
  bool downThisFrame = false;
  bool upThisFrame = false;
  std::array<bool, kKeyCount> keys{};
  std::array<bool, kKeyCount> keysDown{};
  std::array<bool, kKeyCount> keysUp{};
  ControllerState controller;
  std::vector<PointerEventSink*> sinks;
  InputFeed* feed = nullptr;
};

InputState& State() {
  static InputState state;
  return state;
}

std::size_t KeyIndex(Key key) { return static_cast<std::size_t>(key); }

void ApplyPointer(InputState& state, const PointerEvent& event) {
  state.position = event.position;
  state.frameDelta += event.delta;
  state.held[event.pointerId] = event.phase != PointerPhase::Up;
  state.downThisFrame |= event.phase == PointerPhase::Down;
  state.upThisFrame |= event.phase == PointerPhase::Up;
}

// Each change is compared with the state left by the one before it. A repeated down of a held key
// sets no new edge, while a press and release within one frame set both keysDown and keysUp and
// leave the key up.
void ApplyKeys(InputState& state) {
  state.keysDown = {};
  state.keysUp = {};
  for (const KeyChange& change : state.frameKeys) {
    const std::size_t index = KeyIndex(change.key);
    if (change.down && !state.keys[index]) state.keysDown[index] = true;
    if (!change.down && state.keys[index]) state.keysUp[index] = true;
    state.keys[index] = change.down;
  }
}

// What this frame hears: the feed's frame, or what was queued since the last frame.
InputFrame TakeFrameInput(InputState& state) {
  // The queue is emptied even with a feed set; otherwise it would pile up and arrive in one burst
  // when the feed is removed.
  InputFrame queued = std::move(state.queued);
  state.queued = InputFrame{};
  return state.feed != nullptr ? state.feed->TakeFrame(Time::FrameCount()) : queued;
}

}  // namespace

void Input::QueuePointer(int pointerId, PointerPhase phase, const Vec2& position) {
  InputState& state = State();
  PointerEvent event{pointerId, phase, position, Vec2(0.0f)};
  const auto last = state.lastPositions.find(pointerId);
  // A Down has no delta, so a finger landing elsewhere is no movement: Down at (10, 10) then Move
  // to (14, 10) gives (4, 0), and a new Down at (50, 10) gives (0, 0).
  if (phase != PointerPhase::Down && last != state.lastPositions.end()) event.delta = position - last->second;
  state.lastPositions[pointerId] = position;
  state.queued.pointers.push_back(event);
}

void Input::QueueKey(Key key, bool down) { State().queued.keys.push_back({key, down}); }

void Input::QueueController(const ControllerState& state) { State().queued.controller = state; }

bool Input::PointerHeld() {
  const auto& held = State().held;
  return std::any_of(held.begin(), held.end(), [](const auto& entry) { return entry.second; });
}

Vec2 Input::PointerPosition() { return State().position; }
bool Input::PointerDown() { return State().downThisFrame; }
bool Input::PointerUp() { return State().upThisFrame; }
Vec2 Input::PointerDelta() { return State().frameDelta; }
// The span points into the state's own vector, which BeginFrame and Reset replace: do not keep it
// across frames.
std::span<const PointerEvent> Input::FrameEvents() { return State().frameEvents; }
std::span<const KeyChange> Input::FrameKeyChanges() { return State().frameKeys; }

bool Input::GetKey(Key key) { return State().keys[KeyIndex(key)]; }
bool Input::GetKeyDown(Key key) { return State().keysDown[KeyIndex(key)]; }
bool Input::GetKeyUp(Key key) { return State().keysUp[KeyIndex(key)]; }

const ControllerState& Input::Controller() { return State().controller; }

void Input::AddPointerSink(PointerEventSink& sink) {
  auto& sinks = State().sinks;
  if (std::find(sinks.begin(), sinks.end(), &sink) == sinks.end()) sinks.push_back(&sink);
}

void Input::RemovePointerSink(PointerEventSink& sink) { std::erase(State().sinks, &sink); }

void Input::SetFeed(InputFeed* feed) { State().feed = feed; }
InputFeed* Input::Feed() { return State().feed; }

void Input::BeginFrame() {
  InputState& state = State();
  InputFrame frame = TakeFrameInput(state);
  state.frameEvents = std::move(frame.pointers);
  state.frameKeys = std::move(frame.keys);
  // No value means no change, so the last controller state stays.
  if (frame.controller) state.controller = *frame.controller;
  state.frameDelta = Vec2(0.0f);
  state.downThisFrame = false;
  state.upThisFrame = false;
  // Keys go first, so a sink that polls them during a pointer event already gets this frame's
  // state.
  ApplyKeys(state);
  for (const PointerEvent& event : state.frameEvents) {
    ApplyPointer(state, event);
    // A sink may add or remove sinks while it handles an event; the next event sees the change.
    const std::vector<PointerEventSink*> sinks = state.sinks;
    for (PointerEventSink* sink : sinks) {
      // An earlier sink may have removed this one, and perhaps destroyed it, during the same
      // event.
      if (std::find(state.sinks.begin(), state.sinks.end(), sink) != state.sinks.end()) sink->OnPointerEvent(event);
    }
  }
}

void Input::Reset() { State() = InputState{}; }

}  // namespace engine
