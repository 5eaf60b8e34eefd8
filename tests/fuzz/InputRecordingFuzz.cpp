#include <sstream>
#include <string>

#include "engine/platform/InputRecording.h"
#include "fuzz/FuzzTargets.h"

namespace fuzzing {
namespace {

namespace Recording = engine::InputRecording;

// The file --record would write for these contents.
std::string Written(const Recording::Contents& contents) {
  std::string text = Recording::HeaderLine(contents.header).dump() + "\n";
  for (const Recording::Frame& frame : contents.frames) text += Recording::FrameLine(frame).dump() + "\n";
  return text + Recording::EndLine(contents.frameCount).dump() + "\n";
}

}  // namespace

// Reads the bytes as --input does; a recording it takes must be written and read back as itself.
int InputRecording(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  Recording::Contents contents;
  try {
    contents = Recording::Read(in, "input");
  } catch (const Recording::Error&) {
    return 0;
  }
  const std::string written = Written(contents);
  std::istringstream again(written);
  try {
    if (Written(Recording::Read(again, "written input")) != written) Broken("a recording reads back otherwise");
  } catch (const Recording::Error& error) {
    Broken(std::string("a written recording cannot be read: ") + error.what());
  }
  return 0;
}

}  // namespace fuzzing
