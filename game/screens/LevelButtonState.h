#pragma once

#include "engine/core/Enum.h"

namespace Brenvik {

// How a level icon of the level map is drawn.
enum class LevelButtonState { Completed = 0, Current = 1, Next = 2, Boss = 3 };
IRONCOURSE_ENUM(LevelButtonState, Completed, Current, Next, Boss)

}  // namespace Brenvik
