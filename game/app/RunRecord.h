#pragma once

#include "engine/core/Json.h"

namespace engine {
class AssetDatabase;
}

namespace Brenvik {

// What the run report holds of the game's shared assets, in their load order.

// {name: times raised} of every event channel raised at least once in the run.
engine::Json RaisedChannels(const engine::AssetDatabase& assets);
// {name: value} of every reactive variable, its value as data writes it.
engine::Json VariableValues(const engine::AssetDatabase& assets);
// The entries of the data's level record (LevelRecord), or an empty list without one.
engine::Json LevelsPlayed(const engine::AssetDatabase& assets);

}  // namespace Brenvik
