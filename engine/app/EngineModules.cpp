#include "engine/app/EngineModules.h"

#include "engine/app/World.h"

namespace engine {

void AddEngineModules(World& /*world*/, const EngineOptions& /*options*/) {}

}  // namespace engine
