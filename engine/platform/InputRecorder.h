#pragma once

#include <filesystem>
#include <fstream>

#include "engine/core/EngineModule.h"
#include "engine/platform/InputFrame.h"

namespace engine {

// Writes the run's input to a file as the frames hand it out (docs/input.md): pointer events, key
// changes and the controller's changes of every frame, with the frames' lengths, so that the
// same data, seed and file replay the same run. Add it after the input module: it reads each
// frame's input once the frame has it. The end line goes out when the app quits (or the module
// goes).
class InputRecorder final : public EngineModule {
 public:
  // Throws std::runtime_error when the file cannot be written.
  explicit InputRecorder(const std::filesystem::path& path);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  void BeginFrame() override;
  void ApplicationQuit() override;

 private:
  void WriteLine(const std::string& line);
  void Finish();

  std::filesystem::path path_;
  std::ofstream out_;
  bool headerWritten_ = false;
  bool finished_ = false;
  ControllerState lastController_;
};

}  // namespace engine
