// Rounding and sign operations on numbers and integer vectors.

#include <cmath>
#include <cstdlib>

#include "game/core/utility/DoubleExtensions.h"
#include "game/core/utility/FloatExtensions.h"
#include "game/core/utility/IConvertibleExtensions.h"
#include "game/core/utility/IntExtensions.h"
#include "game/core/utility/Vector3IntExtensions.h"

namespace Brenvik::Systems::Utility {

int DoubleExtensions::ToInt(double value) { return IConvertibleExtensions::To<int>(value); }

int FloatExtensions::ToInt(float value) { return IConvertibleExtensions::To<int>(value); }

float FloatExtensions::Abs(float value) { return std::abs(value); }

float FloatExtensions::RoundToDigit(float value, int digits) {
  const double scale = std::pow(10.0, digits);
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
}

int IntExtensions::roundUp5(int value) { return (value + 4) / 5 * 5; }

int IntExtensions::Abs(int value) { return std::abs(value); }

engine::Vec3Int Vector3IntExtensions::ToVector3Int(const engine::Vec3& value) {
  return {FloatExtensions::ToInt(value.x), FloatExtensions::ToInt(value.y), FloatExtensions::ToInt(value.z)};
}

}  // namespace Brenvik::Systems::Utility
