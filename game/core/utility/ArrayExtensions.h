#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/Log.h"

namespace Brenvik::Systems::Utility::ArrayExtensions {

template <class T>
bool Contains(const std::vector<T>& array, const T& item) {
  return std::find(array.begin(), array.end(), item) != array.end();
}

// The first element equal to `item`, or the empty value.
template <class T>
T Find(const std::vector<T>& array, const T& item) {
  const auto found = std::find(array.begin(), array.end(), item);
  return found != array.end() ? *found : T{};
}

template <class T, class Action>
void ForEach(const std::vector<T>& array, Action&& action) {
  for (const T& item : array) action(item);
}

// A uniformly chosen element; the array must not be empty.
template <class T>
const T& Random(const std::vector<T>& array) {
  if (array.empty()) throw std::invalid_argument("Random of an empty array");
  return array[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(array.size())))];
}

// A uniformly chosen row, then a uniformly chosen element of it; neither may be empty.
template <class T>
const T& Random(const std::vector<std::vector<T>>& rows) {
  // Named explicitly: a plain call would pick this overload again.
  const std::vector<T>& row = Random<std::vector<T>>(rows);
  return Random<T>(row);
}

// `count` distinct elements, each drawn until it is not one of those already chosen.
template <class T>
std::vector<T> Random(const std::vector<T>& array, std::size_t count) {
  std::vector<T> distinct;
  for (const T& item : array) {
    if (!Contains(distinct, item)) distinct.push_back(item);
  }
  // Drawing could never finish otherwise.
  if (distinct.size() < count) throw std::invalid_argument("Random: fewer distinct elements than asked for");
  std::vector<T> chosen;
  while (chosen.size() < count) {
    const T& candidate = Random(array);
    if (!Contains(chosen, candidate)) chosen.push_back(candidate);
  }
  return chosen;
}

// A new array without the element at `index`.
template <class T>
std::vector<T> RemoveAt(const std::vector<T>& array, std::size_t index) {
  std::vector<T> result;
  result.reserve(array.empty() ? 0 : array.size() - 1);
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (i != index) result.push_back(array[i]);
  }
  return result;
}

// Swaps two elements in place. With an index at or past the end, or below zero, nothing moves and
// the warning is logged.
template <class T>
std::vector<T>& SwapObjectsAtIndexes(std::vector<T>& items, int x, int y) {
  if (std::min(x, y) < 0 || static_cast<std::size_t>(std::max(x, y)) >= items.size()) {
    Log::Warning(Log::Format("Could not swap indexes: [{0}, {1}]. List count too low: [{2}].",
                             {Log::Text(x), Log::Text(y), Log::Text(items.size())}));
    return items;
  }
  std::swap(items[static_cast<std::size_t>(x)], items[static_cast<std::size_t>(y)]);
  return items;
}

}  // namespace Brenvik::Systems::Utility::ArrayExtensions
