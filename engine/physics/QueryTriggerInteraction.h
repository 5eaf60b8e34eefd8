#pragma once

#include "engine/core/Enum.h"

namespace engine {

// Whether a ray cast or overlap test sees trigger volumes: as the project settings say
// (queriesHitTriggers, on by default), never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };
IRONCOURSE_ENUM(QueryTriggerInteraction, UseGlobal, Ignore, Collide);

}  // namespace engine
