/*
 * Appends each probed object's position at Awake to one static list that tests clear.
 */
#include "tests/game/level/LevelTestData.h"

#include "engine/core/TypeRegistry.h"

namespace level_test {

std::vector<engine::Vec3> CreationProbe::positions;

void CreationProbe::Awake() { positions.push_back(GetTransform().Position()); }

IRONCOURSE_TYPE(CreationProbe, engine::Component);

}  // namespace level_test
