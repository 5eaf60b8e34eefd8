#pragma once

namespace Brenvik::Systems::Utility::FloatExtensions {

// The nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4); out of range throws.
int ToInt(float value);
float Abs(float value);
// The nearest value with `digits` decimals, halves to even.
float RoundToDigit(float value, int digits);

}  // namespace Brenvik::Systems::Utility::FloatExtensions
