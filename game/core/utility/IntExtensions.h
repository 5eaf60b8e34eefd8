#pragma once

namespace Brenvik::Systems::Utility::IntExtensions {

// (n + 4) / 5 × 5, the division truncating towards zero: 1 to 5 give 5, 6 gives 10, -3 gives 0.
// Above 2147483645 the result would not fit: std::overflow_error.
int roundUp5(int value);
// INT_MIN has no positive counterpart: std::overflow_error.
int Abs(int value);

}  // namespace Brenvik::Systems::Utility::IntExtensions
