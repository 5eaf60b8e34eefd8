/*
 * Gathers the report's view of the shared assets by walking the database and picking types with
 * dynamic_cast, reading each asset's state at the moment of the call.
 */
#include "game/app/RunRecord.h"

#include "engine/assets/AssetDatabase.h"
#include "game/app/LevelRecord.h"
#include "game/core/EventChannelBase.h"
#include "game/core/ReactiveVariableBase.h"

namespace Brenvik {

engine::Json RaisedChannels(const engine::AssetDatabase& assets) {
  engine::Json channels = engine::Json::object();
  for (const engine::SharedAsset* asset : assets.Assets()) {
    const auto* channel = dynamic_cast<const Systems::Core::Events::EventChannelBase*>(asset);
    // Keyed by name, so of two raised channels with the same name the later one's count replaces
    // the earlier's.
    if (channel != nullptr && channel->TimesRaised() > 0) channels[channel->Name()] = channel->TimesRaised();
  }
  return channels;
}

engine::Json VariableValues(const engine::AssetDatabase& assets) {
  engine::Json variables = engine::Json::object();
  for (const engine::SharedAsset* asset : assets.Assets()) {
    const auto* variable = dynamic_cast<const Systems::Core::ReactiveVariables::ReactiveVariableBase*>(asset);
    if (variable != nullptr) variables[variable->Name()] = variable->ValueAsJson();
  }
  return variables;
}

engine::Json LevelsPlayed(const engine::AssetDatabase& assets) {
  for (const engine::SharedAsset* asset : assets.Assets()) {
    // The first record in the walk wins; a second one would not be reported.
    if (const auto* record = dynamic_cast<const LevelRecord*>(asset)) return record->ToJson();
  }
  // An array, not null, so readers can loop over it either way.
  return engine::Json::array();
}

}  // namespace Brenvik
