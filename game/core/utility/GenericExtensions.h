#pragma once

#include <stdexcept>
#include <vector>

#include "game/core/utility/ArrayExtensions.h"

namespace Brenvik::Systems::Utility::GenericExtensions {

template <class T>
std::vector<T> InArray(const T& item) {
  return {item};
}

template <class T>
std::vector<T> InList(const T& item) {
  return {item};
}

// Whether `array` holds the value `source` points at; no source is an error.
template <class T>
bool Has(const T* source, const std::vector<T>& array) {
  if (source == nullptr) throw std::invalid_argument("source");
  return ArrayExtensions::Contains(array, *source);
}

// lower ≤ actual ≤ upper, or lower ≤ actual < upper with `excludeMax`.
template <class T>
bool IsBetween(const T& actual, const T& lower, const T& upper, bool excludeMax = false) {
  return !(actual < lower) && (excludeMax ? actual < upper : !(upper < actual));
}

}  // namespace Brenvik::Systems::Utility::GenericExtensions
