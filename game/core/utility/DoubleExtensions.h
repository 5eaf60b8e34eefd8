#pragma once

namespace Brenvik::Systems::Utility::DoubleExtensions {

// The nearest integer, halves to the even neighbour (2.5 gives 2); out of range throws.
int ToInt(double value);

}  // namespace Brenvik::Systems::Utility::DoubleExtensions
