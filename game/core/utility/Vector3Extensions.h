#pragma once

#include "engine/core/Math.h"

namespace Brenvik::Systems::Utility::Vector3Extensions {

engine::Vec3 SetX(const engine::Vec3& vector, float x);
engine::Vec3 SetY(const engine::Vec3& vector, float y);
engine::Vec3 SetZ(const engine::Vec3& vector, float z);
// Each component uniform between the components of `a` and `b`.
engine::Vec3 Random(const engine::Vec3& a, const engine::Vec3& b);

}  // namespace Brenvik::Systems::Utility::Vector3Extensions
