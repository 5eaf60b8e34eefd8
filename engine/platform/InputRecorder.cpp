/*
 * Streams the input that Input shows for each frame to a file as JSON lines. The header goes out
 * before the first frame line, uneventful frames are left out, and Finish adds the frame count
 * once, whether the quit or the destructor gets there first.
 */
#include "engine/platform/InputRecorder.h"

#include <stdexcept>
#include <string>

#include "engine/core/LogSink.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputRecording.h"
#include "engine/platform/Screen.h"

namespace engine {

InputRecorder::InputRecorder(const std::filesystem::path& path) : path_(path), out_(path, std::ios::trunc) {
  if (!out_) throw std::runtime_error("the input cannot be recorded to " + path.string());
}

InputRecorder::~InputRecorder() { Finish(); }

void InputRecorder::BeginFrame() {
  if (finished_) return;
  if (!headerWritten_) {
    // At the first frame the screen has its size (the window's, or the headless default).
    WriteLine(InputRecording::HeaderLine({Screen::Width(), Screen::Height()}).dump());
    headerWritten_ = true;
  }
  InputRecording::Frame frame;
  frame.frame = Time::FrameCount();
  frame.deltaTime = Time::UnscaledDeltaTime();
  frame.input.pointers.assign(Input::FrameEvents().begin(), Input::FrameEvents().end());
  frame.input.keys.assign(Input::FrameKeyChanges().begin(), Input::FrameKeyChanges().end());
  // lastController_ starts at the default state, so a controller that is never connected or moved
  // writes nothing.
  if (Input::Controller() != lastController_) {
    lastController_ = Input::Controller();
    frame.input.controller = lastController_;
  }
  // The replay gives a frame without a line empty input and this same default length, so nothing
  // is lost by skipping it.
  if (!frame.input.Empty() || frame.deltaTime != InputRecording::kDefaultFrameTime) {
    WriteLine(InputRecording::FrameLine(frame).dump());
  }
}

void InputRecorder::ApplicationQuit() { Finish(); }

void InputRecorder::WriteLine(const std::string& line) { out_ << line << '\n'; }

void InputRecorder::Finish() {
  if (finished_) return;
  finished_ = true;
  // A run that quits before its first frame still needs a header, or Read would refuse the file.
  if (!headerWritten_) WriteLine(InputRecording::HeaderLine({Screen::Width(), Screen::Height()}).dump());
  WriteLine(InputRecording::EndLine(Time::FrameCount()).dump());
  out_.flush();
  // A stream's error state persists, so one check after the flush also covers the earlier writes.
  if (!out_) LogSink::Error("The recorded input could not be written to " + path_.string());
}

}  // namespace engine
