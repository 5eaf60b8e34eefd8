/*
 * Turns a run's input into JSON lines and back, checking each line strictly on the way in. The
 * line builders leave out what the reader fills in by itself, such as the default frame time. Read
 * takes a header, then frame lines, then an optional end line, and passes their members through
 * small typed checkers. Those throw an Error that knows the member but not the place; Read catches
 * it and puts the file and line number in front.
 */
#include "engine/platform/InputRecording.h"

#include <array>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <istream>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/DataError.h"

namespace engine::InputRecording {
namespace {

// Written as the header's "input" member and compared when reading, so changing it makes existing
// recordings unreadable.
constexpr std::string_view kFormat = "ironcourse";

// Used for both writing and reading: a new Key needs its entry here, and renaming one breaks the
// recordings that hold the old name.
constexpr std::array<std::pair<Key, std::string_view>, 5> kKeyNames{
    {{Key::Escape, "Escape"}, {Key::F3, "F3"}, {Key::F11, "F11"}, {Key::F12, "F12"}, {Key::Space, "Space"}}};
constexpr std::array<std::pair<PointerPhase, std::string_view>, 3> kPhaseNames{
    {{PointerPhase::Down, "Down"}, {PointerPhase::Move, "Move"}, {PointerPhase::Up, "Up"}}};

// A value missing from the table is written as "?", which Named then refuses when the recording is
// read.
template <class Value, std::size_t N>
std::string_view NameOf(const std::array<std::pair<Value, std::string_view>, N>& names, Value value) {
  for (const auto& [candidate, name] : names) {
    if (candidate == value) return name;
  }
  return "?";
}

Json VectorJson(const Vec2& value) { return Json::array({value.x, value.y}); }

Json ControllerJson(const ControllerState& state) {
  return Json{{"connected", state.connected},
              {"leftStick", VectorJson(state.leftStick)},
              {"rightStick", VectorJson(state.rightStick)},
              {"leftTrigger", state.leftTrigger},
              {"rightTrigger", state.rightTrigger}};
}

// Reading a line: every problem names the member it is about.

// Members the format does not have are refused, so a typo is not silently ignored.
void RefuseUnknown(const Json& object, std::initializer_list<std::string_view> known, std::string_view where) {
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (std::string_view name : known) found |= key == name;
    if (!found) throw Error(std::string(where) + " has no member \"" + key + "\"");
  }
}

// The reference points into `object`, so it is good only as long as that object lives unchanged.
const Json& Member(const Json& object, std::string_view name) {
  const auto found = object.find(std::string(name));
  if (found == object.end()) throw Error("\"" + std::string(name) + "\" is missing");
  return *found;
}

// The limit is tested on the double, before it is narrowed, so the cast cannot overflow to
// infinity. 1e9 itself still passes.
float Number(const Json& value, std::string_view name) {
  if (!value.is_number()) throw Error("\"" + std::string(name) + "\" must be a number");
  const double number = value.get<double>();
  if (!std::isfinite(number) || std::abs(number) > 1e9) throw Error("\"" + std::string(name) + "\" is out of range");
  return static_cast<float>(number);
}

// Both bounds are inclusive. A number written as 3.0 is refused, because JSON parsing makes it a
// floating-point value. An unsigned value beyond the int64 range turns negative in the conversion
// and falls below the minimum, which is 0 or 1 in the calls here.
std::int64_t Whole(const Json& value, std::string_view name, std::int64_t minimum, std::int64_t maximum) {
  if (!value.is_number_integer()) throw Error("\"" + std::string(name) + "\" must be a whole number");
  const auto number = value.get<std::int64_t>();
  if (number < minimum || number > maximum) {
    throw Error("\"" + std::string(name) + "\" must be from " + std::to_string(minimum) + " to " +
                std::to_string(maximum));
  }
  return number;
}

bool Flag(const Json& value, std::string_view name) {
  if (!value.is_boolean()) throw Error("\"" + std::string(name) + "\" must be true or false");
  return value.get<bool>();
}

Vec2 Vector(const Json& value, std::string_view name) {
  if (!value.is_array() || value.size() != 2) throw Error("\"" + std::string(name) + "\" must be [x, y]");
  return {Number(value[0], name), Number(value[1], name)};
}

// A value that is no string ends in the same error as an unknown name. The match is exact: "Down"
// is a phase, "down" is not.
template <class Value, std::size_t N>
Value Named(const std::array<std::pair<Value, std::string_view>, N>& names, const Json& value, std::string_view name) {
  if (value.is_string()) {
    for (const auto& [candidate, text] : names) {
      if (value.get<std::string>() == text) return candidate;
    }
  }
  throw Error("\"" + std::string(name) + "\" is not one of its names: " + value.dump());
}

// The limits on pointer ids (1048576) and screen sides (65536) fit an int, so the casts in
// ReadPointer and ReadHeader lose nothing.
constexpr std::int64_t kMaxFrame = std::int64_t{1} << 40;
constexpr std::int64_t kMaxPointerId = 1 << 20;
constexpr std::int64_t kMaxScreenSide = 1 << 16;

// The delta is read as recorded and not worked out from positions, so the replayed movement is the
// one the run saw.
PointerEvent ReadPointer(const Json& json) {
  if (!json.is_object()) throw Error("a pointer event must be an object");
  RefuseUnknown(json, {"id", "phase", "x", "y", "dx", "dy"}, "a pointer event");
  PointerEvent event;
  event.pointerId = static_cast<int>(Whole(Member(json, "id"), "id", 0, kMaxPointerId));
  event.phase = Named(kPhaseNames, Member(json, "phase"), "phase");
  event.position = {Number(Member(json, "x"), "x"), Number(Member(json, "y"), "y")};
  event.delta = {Number(Member(json, "dx"), "dx"), Number(Member(json, "dy"), "dy")};
  return event;
}

KeyChange ReadKey(const Json& json) {
  if (!json.is_object()) throw Error("a key change must be an object");
  RefuseUnknown(json, {"key", "down"}, "a key change");
  return {Named(kKeyNames, Member(json, "key"), "key"), Flag(Member(json, "down"), "down")};
}

// All five members are required, because Input replaces its whole controller state with this one
// and does not merge the two.
ControllerState ReadController(const Json& json) {
  if (!json.is_object()) throw Error("\"controller\" must be an object");
  RefuseUnknown(json, {"connected", "leftStick", "rightStick", "leftTrigger", "rightTrigger"}, "\"controller\"");
  ControllerState state;
  state.connected = Flag(Member(json, "connected"), "connected");
  state.leftStick = Vector(Member(json, "leftStick"), "leftStick");
  state.rightStick = Vector(Member(json, "rightStick"), "rightStick");
  state.leftTrigger = Number(Member(json, "leftTrigger"), "leftTrigger");
  state.rightTrigger = Number(Member(json, "rightTrigger"), "rightTrigger");
  return state;
}

const Json& ListMember(const Json& line, std::string_view name) {
  const Json& list = Member(line, name);
  if (!list.is_array()) throw Error("\"" + std::string(name) + "\" must be a list");
  return list;
}

// Only "frame" is required. A line without the others keeps Frame's defaults: 1/60 second, empty
// lists and no controller change.
Frame ReadFrame(const Json& line) {
  RefuseUnknown(line, {"frame", "dt", "pointers", "keys", "controller"}, "a frame line");
  Frame frame;
  frame.frame = Whole(Member(line, "frame"), "frame", 1, kMaxFrame);
  if (line.contains("dt")) {
    frame.deltaTime = Number(line["dt"], "dt");
    // Tested after narrowing to float, so a positive number too small for one, such as 1e-60,
    // becomes 0 and is refused too.
    if (!(frame.deltaTime > 0.0f)) throw Error("\"dt\" must be greater than 0");
  }
  if (line.contains("pointers")) {
    for (const Json& pointer : ListMember(line, "pointers")) frame.input.pointers.push_back(ReadPointer(pointer));
  }
  if (line.contains("keys")) {
    for (const Json& key : ListMember(line, "keys")) frame.input.keys.push_back(ReadKey(key));
  }
  if (line.contains("controller")) frame.input.controller = ReadController(line["controller"]);
  return frame;
}

Header ReadHeader(const Json& line) {
  // Comes before the check for unknown members, so a file of another kind is told that it is no
  // recording instead of hearing about a stray member.
  if (!line.contains("input") || line["input"] != kFormat) {
    throw Error(
        "this is not a recording of the game's input (its first line must be {\"input\": \"ironcourse\", ...})");
  }
  RefuseUnknown(line, {"input", "version", "screen"}, "the header");
  // The wide range lets a different version, say 2, through Whole, so it gets the version message
  // below and not one about limits.
  if (Whole(Member(line, "version"), "version", 0, kMaxFrame) != kVersion) {
    throw Error("version " + line["version"].dump() + " is not the one this build reads (" + std::to_string(kVersion) +
                ")");
  }
  const Json& screen = Member(line, "screen");
  if (!screen.is_array() || screen.size() != 2) throw Error("\"screen\" must be [width, height]");
  return {static_cast<int>(Whole(screen[0], "screen", 1, kMaxScreenSide)),
          static_cast<int>(Whole(screen[1], "screen", 1, kMaxScreenSide))};
}

}  // namespace

Json HeaderLine(const Header& header) {
  return Json{{"input", kFormat}, {"version", kVersion}, {"screen", {header.screenWidth, header.screenHeight}}};
}

Json FrameLine(const Frame& frame) {
  Json line{{"frame", frame.frame}};
  // The comparison is exact: a length that differs even slightly from the default is written out,
  // and the reader restores the same constant for the rest.
  if (frame.deltaTime != kDefaultFrameTime) line["dt"] = frame.deltaTime;
  if (!frame.input.pointers.empty()) {
    Json& pointers = line["pointers"] = Json::array();
    for (const PointerEvent& event : frame.input.pointers) {
      pointers.push_back(Json{{"id", event.pointerId},
                              {"phase", NameOf(kPhaseNames, event.phase)},
                              {"x", event.position.x},
                              {"y", event.position.y},
                              {"dx", event.delta.x},
                              {"dy", event.delta.y}});
    }
  }
  if (!frame.input.keys.empty()) {
    Json& keys = line["keys"] = Json::array();
    for (const KeyChange& change : frame.input.keys) {
      keys.push_back(Json{{"key", NameOf(kKeyNames, change.key)}, {"down", change.down}});
    }
  }
  if (frame.input.controller) line["controller"] = ControllerJson(*frame.input.controller);
  return line;
}

Json EndLine(std::int64_t frames) { return Json{{"frames", frames}}; }

// endCount does two jobs: it holds the end line's number, and once set it marks that the end line
// has been read.
Contents Read(std::istream& in, const std::string& name) {
  Contents contents;
  std::string text;
  std::int64_t lineNumber = 0;
  std::optional<std::int64_t> endCount;
  // Blank lines are passed over wherever they are, so the header is the first line that is not.
  bool headerRead = false;
  try {
    while (std::getline(in, text)) {
      ++lineNumber;
      // Counting '\r' as blank lets files with Windows line endings through. Blank lines are
      // skipped before the end check, so they may also follow the end line.
      if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
      if (endCount) throw Error("nothing may follow the end line");
      Json line;
      try {
        line = ParseJson(text, name);
      } catch (const DataError&) {
        // Thrown as an Error so that the catch below adds the file and line; a DataError would
        // pass it by.
        throw Error("malformed JSON");
      }
      if (!line.is_object()) throw Error("each line must be one JSON object");
      if (!headerRead) {
        contents.header = ReadHeader(line);
        headerRead = true;
      } else if (line.contains("frames")) {
        RefuseUnknown(line, {"frames"}, "the end line");
        endCount = Whole(line["frames"], "frames", 0, kMaxFrame);
        // The count may be higher than the last frame line, since quiet frames have none: with a
        // last line for frame 250, a count of 300 is fine and 249 is refused.
        if (!contents.frames.empty() && *endCount < contents.frames.back().frame) {
          throw Error("the end line counts fewer frames than the frame lines reach");
        }
      } else {
        Frame frame = ReadFrame(line);
        // InputReplay::Find searches by halves and relies on this strictly rising order, which
        // also rules out a frame given twice.
        if (!contents.frames.empty() && frame.frame <= contents.frames.back().frame) {
          throw Error("frame " + std::to_string(frame.frame) + " comes after frame " +
                      std::to_string(contents.frames.back().frame));
        }
        contents.frames.push_back(std::move(frame));
      }
    }
  } catch (const Error& error) {
    // Blank lines are counted as well, so the number matches what a text editor shows.
    throw Error(name + " line " + std::to_string(lineNumber) + ": " + error.what());
  }
  if (!headerRead) throw Error(name + ": the recording is empty");
  // Without an end line, a last frame line for 250 gives 250, and a header alone gives 0. Quiet
  // frames after the last line cannot be recovered then.
  contents.frameCount = endCount.value_or(contents.frames.empty() ? 0 : contents.frames.back().frame);
  return contents;
}

Contents ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw Error(path.string() + ": the recording cannot be read");
  return Read(in, path.string());
}

}  // namespace engine::InputRecording
