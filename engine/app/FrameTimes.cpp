/*
 * Collects frame costs in milliseconds and sorts a copy for the summary, leaving the recorded
 * order alone.
 */
#include "engine/app/FrameTimes.h"

#include <algorithm>

namespace engine {

void FrameTimes::Add(std::chrono::steady_clock::duration cost) {
  milliseconds_.push_back(std::chrono::duration<double, std::milli>(cost).count());
}

Json FrameTimes::Summary() const {
  if (milliseconds_.empty()) return Json{{"median", 0.0}, {"p99", 0.0}, {"max", 0.0}};
  std::vector<double> sorted = milliseconds_;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t count = sorted.size();
  const double median = count % 2 == 1 ? sorted[count / 2] : (sorted[count / 2 - 1] + sorted[count / 2]) / 2.0;
  // Rounds 99 % of the count up in whole numbers: 150 frames give rank 149, a single frame rank 1.
  const std::size_t p99Rank = (99 * count + 99) / 100;
  return Json{{"median", median}, {"p99", sorted[p99Rank - 1]}, {"max", sorted.back()}};
}

}  // namespace engine
