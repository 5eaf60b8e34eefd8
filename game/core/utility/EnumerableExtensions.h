/*
 * Returns a shuffled copy of a sequence by sorting its elements on random keys; the source stays
 * as it was.
 */
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Brenvik::Systems::Utility::EnumerableExtensions {

// The elements ordered by a fresh random key in [0, 1] each.
template <class Sequence>
auto Shuffle(const Sequence& sequence) -> std::vector<typename Sequence::value_type> {
  // Each key is drawn once and stored. Drawing inside the comparison would make its answers
  // inconsistent, which std::stable_sort does not allow.
  std::vector<std::pair<float, typename Sequence::value_type>> keyed;
  for (const auto& item : sequence) keyed.emplace_back(engine::Random::Value(), item);
  // Only the keys are compared, so the element type needs no ordering; equal keys keep their
  // original order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<typename Sequence::value_type> shuffled;
  shuffled.reserve(keyed.size());
  for (auto& entry : keyed) shuffled.push_back(std::move(entry.second));
  return shuffled;
}

}  // namespace Brenvik::Systems::Utility::EnumerableExtensions
