#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/utility/ArrayExtensions.h"

namespace Brenvik::Systems::Utility::ListExtensions {

// A uniformly chosen element of any sequence; it must not be empty.
template <class Sequence>
auto Random(const Sequence& sequence) -> const typename Sequence::value_type& {
  const auto size = static_cast<int>(std::distance(std::begin(sequence), std::end(sequence)));
  if (size == 0) throw std::invalid_argument("Random of an empty sequence");
  return *std::next(std::begin(sequence), engine::Random::Range(0, size));
}

// A uniformly chosen element among those that satisfy the predicate; there must be one. Only a
// predicate takes this form: Random(list, 2) asks for two elements.
template <class Sequence, class Predicate>
  requires std::predicate<Predicate&, const typename Sequence::value_type&>
auto Random(const Sequence& sequence, Predicate&& predicate) -> typename Sequence::value_type {
  std::vector<typename Sequence::value_type> matching;
  std::copy_if(std::begin(sequence), std::end(sequence), std::back_inserter(matching), predicate);
  return Random(matching);
}

// `count` distinct elements, as for arrays, in a new list.
template <class T>
std::vector<T> Random(const std::vector<T>& list, std::size_t count) {
  return ArrayExtensions::Random(list, count);
}

template <class T>
std::vector<T>& WithItems(std::vector<T>& list, const std::vector<T>& items) {
  list.insert(list.end(), items.begin(), items.end());
  return list;
}

template <class T>
void AddUnique(std::vector<T>& list, const T& item) {
  if (!ArrayExtensions::Contains(list, item)) list.push_back(item);
}

// Removes the first occurrence of the item, if present.
template <class T>
void RemoveExisting(std::vector<T>& list, const T& item) {
  const auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}

template <class T>
void RemoveExistings(std::vector<T>& list, const std::vector<T>& items) {
  for (const T& item : items) RemoveExisting(list, item);
}

template <class T>
bool HasAny(const std::vector<T>& list, const std::vector<T>& items) {
  return std::any_of(items.begin(), items.end(), [&](const T& item) { return ArrayExtensions::Contains(list, item); });
}

template <class T>
bool HasAll(const std::vector<T>& list, const std::vector<T>& items) {
  return std::all_of(items.begin(), items.end(), [&](const T& item) { return ArrayExtensions::Contains(list, item); });
}

// False for no list or an empty one.
template <class T>
bool HasItems(const std::vector<T>* list) {
  return list != nullptr && !list->empty();
}

// The one lock GetAndRemoveFirst takes, whatever the list.
std::mutex& ListLock();

// Under the lock, element 0, removed from the list.
template <class T>
T GetAndRemoveFirst(std::vector<T>& list) {
  const std::scoped_lock lock(ListLock());
  if (list.empty()) throw std::out_of_range("GetAndRemoveFirst of an empty list");
  T first = std::move(list.front());
  list.erase(list.begin());
  return first;
}

}  // namespace Brenvik::Systems::Utility::ListExtensions
