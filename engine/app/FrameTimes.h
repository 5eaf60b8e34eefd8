#pragma once

#include <chrono>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

// The wall-clock cost of every frame of a run (one double per frame: an hour at 60 frames per
// second is under 2 MB), summed up for the run report's frameMs.
class FrameTimes {
 public:
  void Add(std::chrono::steady_clock::duration cost);
  // {"median", "p99", "max"} in milliseconds; zeros for a run without frames.
  // p99 is the nearest rank: the cost that 99 % of the frames do not exceed.
  Json Summary() const;

 private:
  std::vector<double> milliseconds_;
};

}  // namespace engine
