#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The platform log: every line goes to the console, to the log file in the data directory (once
// one is opened) and to any listener. Callable from any thread; lines are written whole.
class LogSink {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  // Appends every later line to `path` (the previous file, if any, is closed). Returns false and
  // logs an error when the file cannot be opened.
  static bool OpenFile(const std::filesystem::path& path);
  static void CloseFile();
  // The console is on by default; quiet runs and tests may switch it off.
  static void SetConsoleEnabled(bool enabled);

  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

// Collects the log lines written while it exists (tests read them back).
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  std::vector<std::string> Texts() const;
  // Whether some line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  std::size_t Count(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int listener_;
};

}  // namespace engine
