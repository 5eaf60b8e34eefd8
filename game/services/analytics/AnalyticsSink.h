#pragma once

#include <string>

#include "engine/assets/SharedAsset.h"
#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"

namespace Brenvik {

// Where the game's analytics events go on a desktop: every event is one JSON line appended to
// `_fileName` in the data directory,
//   {"time": "2025-01-31T13:05:09Z", "event": "level_completed", "user": null, "params": {"level": 3}}
// and one line in the log (": Analytics: level_completed {"level":3}"). When a line would take the
// file past `_maxKilobytes`, the file becomes "<_fileName>.1" (replacing the one before) and a
// new file starts, so the two together never hold more than twice the cap. A file that cannot be
// written costs the event, with a warning, never the game.
//
// The screens report level results through LevelCompleted and LevelFailed; the sign-in gives
// the user id (SetCustomUserId), which every later line carries; the embedded cloud backend
// sends its analytics events here too.
class AnalyticsSink : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<AnalyticsSink>& type);

  void OnLoaded(engine::ReadContext& context, const std::filesystem::path& dataFolder) override;

  void LogEvent(const std::string& name, const engine::Json& parameters = engine::Json::object());
  // "level_completed" and "failed", with the level number ("level").
  void LevelCompleted(int level);
  void LevelFailed(int level);
  void SetCustomUserId(const std::string& userId) { userId_ = userId; }

 private:
  // A line that cannot be appended is reported with a warning.
  void Append(const std::string& line);

  std::string _fileName = "analytics.jsonl";
  int _maxKilobytes = 1024;
  std::string userId_;
};

}  // namespace Brenvik
