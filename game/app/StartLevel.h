#pragma once

namespace engine {
class AssetDatabase;
}

namespace Brenvik {

// --level N: the run starts at level N. N goes into CurrentLevel at once, for data without a
// storage system, and again each time a storage system has loaded the save file: that is after the
// saved level is applied and before the storage sequence reports itself done and so starts the
// level sequence, which reads the level. Later saves keep N like any other change of the level.
// Throws std::runtime_error when the data has no IntVariable "CurrentLevel".
void StartAtLevel(engine::AssetDatabase& assets, int level);

}  // namespace Brenvik
