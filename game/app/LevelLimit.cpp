/*
 * Ends the run once enough levels are decided. The constructor finds the first LevelRecord among
 * the assets or throws; after that each EndFrame counts the results afresh, so no tally is kept
 * here.
 */
#include "game/app/LevelLimit.h"

#include <stdexcept>

#include "engine/app/World.h"
#include "game/app/LevelRecord.h"

namespace Brenvik {
namespace {

const LevelRecord& FindRecord(const engine::AssetDatabase& assets) {
  for (const engine::SharedAsset* asset : assets.Assets()) {
    if (const auto* record = dynamic_cast<const LevelRecord*>(asset)) return *record;
  }
  throw std::runtime_error("--levels needs a LevelRecord in the data to tell when a level has ended");
}

}  // namespace

LevelLimit::LevelLimit(engine::World& world, int levels)
    : world_(world), record_(&FindRecord(world.Assets())), levels_(levels) {}

void LevelLimit::EndFrame() {
  if (LevelsEnded() >= levels_) world_.RequestEnd();
}

int LevelLimit::LevelsEnded() const {
  int ended = 0;
  for (const engine::Json& level : record_->ToJson()) {
    const std::string& result = level["result"].get_ref<const std::string&>();
    // Results of "won", "unfinished" and "failed" count as 2, which meets a limit of 2.
    if (result == "won" || result == "failed") ++ended;
  }
  return ended;
}

}  // namespace Brenvik
