#pragma once

#include "engine/core/Math.h"

namespace Brenvik::Systems::Utility::Vector3IntExtensions {

// Each component through FloatExtensions::ToInt.
engine::Vec3Int ToVector3Int(const engine::Vec3& value);

}  // namespace Brenvik::Systems::Utility::Vector3IntExtensions
