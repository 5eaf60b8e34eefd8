/*
 * Sends each log line to the console, the open file and the registered listeners, all held in one
 * process-wide state behind a mutex. Write prints under that lock, then calls copies of the
 * listeners after releasing it. LogCapture is one such listener: it registers on construction,
 * stores lines under its own mutex and unregisters on destruction.
 */
#include "engine/core/LogSink.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

struct SinkState {
  std::mutex mutex;
  std::ofstream file;
  bool console = true;
  int nextListener = 1;
  std::vector<std::pair<int, LogSink::Listener>> listeners;
};

// Built on first use, so code that logs during static initialisation finds it ready.
SinkState& State() {
  static SinkState state;
  return state;
}

std::string_view LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "info";
}

}  // namespace

void LogSink::Write(LogLevel level, std::string_view message) {
  SinkState& state = State();
  std::vector<Listener> listeners;
  {
    const std::scoped_lock lock(state.mutex);
    if (state.console) {
      std::ostream& out = level == LogLevel::Info ? std::cout : std::cerr;
      if (level != LogLevel::Info) out << LevelTag(level) << ": ";
      out << message << '\n';
      out.flush();
    }
    if (state.file.is_open()) {
      state.file << LevelTag(level) << ' ' << message << '\n';
      state.file.flush();
    }
    for (const auto& entry : state.listeners) listeners.push_back(entry.second);
  }
  // Listeners run outside the lock, so one may log in turn.
  for (const Listener& listener : listeners) listener(level, message);
}

bool LogSink::OpenFile(const std::filesystem::path& path) {
  SinkState& state = State();
  {
    // Held across the console and file output, so lines from two threads cannot mix and the file
    // cannot be swapped midway through one.
    const std::scoped_lock lock(state.mutex);
    state.file.close();
    // Truncation discards whatever the file held before, so each opening starts an empty log.
    state.file.open(path, std::ios::out | std::ios::trunc);
    if (state.file.is_open()) return true;
  }
  // Error goes through Write, which takes the same non-recursive mutex, so the inner scope must
  // release it first or this call would deadlock.
  Error("Cannot open the log file " + path.string());
  return false;
}

void LogSink::CloseFile() {
  const std::scoped_lock lock(State().mutex);
  State().file.close();
}

void LogSink::SetConsoleEnabled(bool enabled) {
  const std::scoped_lock lock(State().mutex);
  State().console = enabled;
}

int LogSink::AddListener(Listener listener) {
  SinkState& state = State();
  const std::scoped_lock lock(state.mutex);
  // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
  // listener.
  const int id = state.nextListener++;
  state.listeners.emplace_back(id, std::move(listener));
  return id;
}

void LogSink::RemoveListener(int id) {
  SinkState& state = State();
  const std::scoped_lock lock(state.mutex);
  // An id that is not registered matches nothing and leaves the list as it was.
  std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

// listener_ is declared after mutex_ and lines_, so both exist by the time the callback can first
// run.
LogCapture::LogCapture()
    : listener_(LogSink::AddListener([this](LogLevel level, std::string_view text) {
        const std::scoped_lock lock(mutex_);
        // The text arrives as a view, so it is copied to outlive the call.
        lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { LogSink::RemoveListener(listener_); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
  const std::scoped_lock lock(mutex_);
  return lines_;
}

void LogCapture::Clear() {
  const std::scoped_lock lock(mutex_);
  lines_.clear();
}

std::vector<std::string> LogCapture::Texts() const {
  const std::scoped_lock lock(mutex_);
  std::vector<std::string> texts;
  texts.reserve(lines_.size());
  for (const Line& line : lines_) texts.push_back(line.text);
  return texts;
}

bool LogCapture::Contains(std::string_view fragment) const {
  const std::scoped_lock lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& line) { return line.text.find(fragment) != std::string::npos; });
}

std::size_t LogCapture::Count(LogLevel level) const {
  const std::scoped_lock lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.level == level; }));
}

}  // namespace engine
