/*
 * Turns game events into JSON lines and appends them to a file of limited size. The level methods
 * wrap their number as parameters for LogEvent, which adds the time and user, writes a log message
 * and hands the finished line to Append. Append moves a full file aside before AppendLine opens
 * the path again. OnLoaded checks the file name and size limit that Append builds on.
 */
#include "game/services/analytics/AnalyticsSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Codec.h"
#include "engine/platform/AppDataDirectory.h"
#include "engine/platform/WallClock.h"
#include "game/core/Log.h"

namespace fs = std::filesystem;

namespace Brenvik {
namespace {

using Systems::Utility::Log;

// Writes the whole line with one call on a file opened for appending, so lines of two games
// sharing the file never interleave.
bool AppendLine(const fs::path& path, const std::string& line) {
  // Creates the file when it is missing, readable and writable by its owner alone. It is opened
  // anew for each line, so after a rename the next line lands in a new file.
  const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (file < 0) return false;
  const ssize_t written = ::write(file, line.data(), line.size());
  const bool whole = written == static_cast<ssize_t>(line.size());
  // The close comes first in the expression so that it runs after a short write too; a partly
  // written line counts as a failure.
  return ::close(file) == 0 && whole;
}

}  // namespace

void AnalyticsSink::Describe(engine::TypeBuilder<AnalyticsSink>& type) {
  type.RequiredField("_fileName", &AnalyticsSink::_fileName).Field("_maxKilobytes", &AnalyticsSink::_maxKilobytes);
  type.Method("LevelCompleted", &AnalyticsSink::LevelCompleted).Method("LevelFailed", &AnalyticsSink::LevelFailed);
}

void AnalyticsSink::OnLoaded(engine::ReadContext& context, const std::filesystem::path& /*dataFolder*/) {
  const fs::path file(_fileName);
  // "." and ".." have no parent path and are not absolute, so they need their own test.
  if (file.has_parent_path() || file.is_absolute() || _fileName == "." || _fileName == "..") {
    context.Fail("\"_fileName\" must be a plain file name in the data directory");
  }
  if (_maxKilobytes < 1) context.Fail("\"_maxKilobytes\" must be at least 1");
}

void AnalyticsSink::LogEvent(const std::string& name, const engine::Json& parameters) {
  // Before a user id is set, the field is written as null rather than left out, so each line has
  // the same four keys.
  const engine::Json user = userId_.empty() ? engine::Json(nullptr) : engine::Json(userId_);
  const engine::Json line = {{"time", engine::WallClock::Iso8601(engine::WallClock::Now())},
                             {"event", name},
                             {"user", user},
                             {"params", parameters}};
  Log::Message("Analytics: " + name + " " + parameters.dump());
  Append(line.dump() + "\n");
}

void AnalyticsSink::LevelCompleted(int level) { LogEvent("level_completed", {{"level", level}}); }

void AnalyticsSink::LevelFailed(int level) { LogEvent("failed", {{"level", level}}); }

void AnalyticsSink::Append(const std::string& line) {
  // Widened before the multiplication, so a large limit does not overflow an int.
  const std::size_t cap = static_cast<std::size_t>(_maxKilobytes) * 1024;
  // Such a line would not fit even in a new file, so it is dropped before the current file is
  // moved aside for nothing.
  if (line.size() > cap) {
    Log::Warning("Analytics: an event of " + std::to_string(line.size()) + " bytes is larger than the file may be");
    return;
  }
  try {
    const fs::path path = engine::AppDataDirectory::Path() / _fileName;
    std::error_code missing;
    const std::uintmax_t size = fs::file_size(path, missing);
    // A failed size query, as for a file not yet created, skips the move. With a limit of 1 (1024
    // bytes) and 1000 bytes in the file, a 24-byte line still fits, while 25 bytes start a new
    // file.
    if (!missing && size + line.size() > cap) fs::rename(path, fs::path(path) += ".1");
    if (!AppendLine(path, line)) {
      Log::Warning("Analytics: cannot write " + path.string() + ": " + std::strerror(errno));
    }
  } catch (const fs::filesystem_error& error) {
    Log::Warning(std::string("Analytics: ") + error.what());
  }
}

IRONCOURSE_TYPE(AnalyticsSink, engine::SharedAsset);

}  // namespace Brenvik
