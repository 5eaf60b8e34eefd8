/*
 * Plays a recorded run back by standing in as Input's feed. The whole file is read up front;
 * TakeFrame and FrameTime then look a frame up by number and fall back to empty input and the
 * default length when the recording has no line for it.
 */
#include "engine/platform/InputReplay.h"

#include <algorithm>
#include <string>

#include "engine/core/LogSink.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace engine {

// The file is read before the feed is set, so a recording that throws leaves Input untouched.
InputReplay::InputReplay(const std::filesystem::path& path) : recording_(InputRecording::ReadFile(path)) {
  Input::SetFeed(this);
}

InputReplay::~InputReplay() {
  // Another feed may have taken over since, and must stay.
  if (Input::Feed() == this) Input::SetFeed(nullptr);
}

InputFrame InputReplay::TakeFrame(std::int64_t frame) {
  // Left to the first frame, when the screen has its size.
  if (!screenChecked_) {
    CheckScreen();
    screenChecked_ = true;
  }
  const InputRecording::Frame* recorded = Find(frame);
  return recorded != nullptr ? recorded->input : InputFrame{};
}

float InputReplay::FrameTime(std::int64_t frame) const {
  const InputRecording::Frame* recorded = Find(frame);
  return recorded != nullptr ? recorded->deltaTime : InputRecording::kDefaultFrameTime;
}

// Needs the rising order that Read enforces. With lines for frames 3 and 7, a search for 5 stops
// at 7, whose number differs, and gives nullptr.
const InputRecording::Frame* InputReplay::Find(std::int64_t frame) const {
  const auto found =
      std::lower_bound(recording_.frames.begin(), recording_.frames.end(), frame,
                       [](const InputRecording::Frame& held, std::int64_t at) { return held.frame < at; });
  return found != recording_.frames.end() && found->frame == frame ? &*found : nullptr;
}

// Pointer positions are pixels: on a screen of another size they land elsewhere.
void InputReplay::CheckScreen() const {
  const InputRecording::Header& header = recording_.header;
  if (header.screenWidth == Screen::Width() && header.screenHeight == Screen::Height()) return;
  LogSink::Warning("The input was recorded on a " + std::to_string(header.screenWidth) + " x " +
                   std::to_string(header.screenHeight) + " screen, this one is " + std::to_string(Screen::Width()) +
                   " x " + std::to_string(Screen::Height()) + ": the replay will not match the recorded run");
}

}  // namespace engine
