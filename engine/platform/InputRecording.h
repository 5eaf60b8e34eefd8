#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/platform/InputFrame.h"

namespace engine {

// The file of a run's input that --record writes and --input replays: JSON Lines, one object a
// line — a header, one line for every frame that had input or did not last the default frame time,
// and an end line with the number of frames the run had. docs/input.md describes every member.
namespace InputRecording {

inline constexpr int kVersion = 1;
// A frame line without "dt" lasted this long (the headless frame time).
inline constexpr float kDefaultFrameTime = 1.0f / 60.0f;

struct Header {
  int screenWidth = 0;
  int screenHeight = 0;
};

struct Frame {
  // From 1, as Time::FrameCount counts.
  std::int64_t frame = 0;
  float deltaTime = kDefaultFrameTime;
  InputFrame input;
};

struct Contents {
  Header header;
  // In frame order, each frame at most once.
  std::vector<Frame> frames;
  // The frames the run had: the end line's count, or the last frame line's number when the run
  // was cut off before it could write one.
  std::int64_t frameCount = 0;
};

// A recording that cannot be read: the message names the file and the line.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Json HeaderLine(const Header& header);
Json FrameLine(const Frame& frame);
Json EndLine(std::int64_t frames);

// `name` labels the errors (the file's path).
Contents Read(std::istream& in, const std::string& name);
Contents ReadFile(const std::filesystem::path& path);

}  // namespace InputRecording
}  // namespace engine
