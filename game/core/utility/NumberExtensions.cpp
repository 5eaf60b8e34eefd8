// Rounding and sign operations on numbers and integer vectors.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

#include "game/core/utility/DoubleExtensions.h"
#include "game/core/utility/FloatExtensions.h"
#include "game/core/utility/IConvertibleExtensions.h"
#include "game/core/utility/IntExtensions.h"
#include "game/core/utility/Vector3IntExtensions.h"

namespace Brenvik::Systems::Utility {

// Rounding and the range check come from the shared conversion. NaN fails that check as well and
// throws std::overflow_error.
int DoubleExtensions::ToInt(double value) { return IConvertibleExtensions::To<int>(value); }

int FloatExtensions::ToInt(float value) { return IConvertibleExtensions::To<int>(value); }

float FloatExtensions::Abs(float value) { return std::abs(value); }

// Scales, rounds and scales back in double to keep the added error small: 1.25 with one digit
// becomes 12.5, then 12, then 1.2. Negative digits round to the left of the point, so 1234 with -2
// gives 1200.
float FloatExtensions::RoundToDigit(float value, int digits) {
  const double scale = std::pow(10.0, digits);
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
}

int IntExtensions::roundUp5(int value) {
  // Wide enough for value + 4; only a result past the int range is refused.
  const long long rounded = (static_cast<long long>(value) + 4) / 5 * 5;
  // 2147483645 gives itself and passes; 2147483646 gives 2147483650, which int cannot hold.
  if (!std::in_range<int>(rounded)) throw std::overflow_error("roundUp5: the result is beyond the int range");
  return static_cast<int>(rounded);
}

int IntExtensions::Abs(int value) {
  // Tested first because std::abs has undefined behaviour for this value.
  if (value == std::numeric_limits<int>::min()) throw std::overflow_error("Abs: the result is beyond the int range");
  return std::abs(value);
}

// Each component is rounded, not truncated: (1.5, 2.5, -0.6) gives (2, 2, -1). One component out
// of range makes the whole conversion throw.
engine::Vec3Int Vector3IntExtensions::ToVector3Int(const engine::Vec3& value) {
  return {FloatExtensions::ToInt(value.x), FloatExtensions::ToInt(value.y), FloatExtensions::ToInt(value.z)};
}

}  // namespace Brenvik::Systems::Utility
