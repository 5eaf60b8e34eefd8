#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// How many live things (tweens, routines) end with each object, counted by handle slot. The end
// of a frame destroys many objects, most with nothing tied to them; whoever ends what is tied
// passes those by with one array read instead of a look at everything it runs. A count may stay
// up for a slot whose object went without telling (a later object in the slot then only costs
// that look); it never reads zero while something is tied.
class TiesPerObject {
 public:
  void Tie(const ObjectHandle& handle) {
    if (handle.slot == 0) return;
    if (handle.slot >= counts_.size()) counts_.resize(handle.slot + 1, 0);
    ++counts_[handle.slot];
  }

  // Only for a handle given to Tie before.
  void Untie(const ObjectHandle& handle) {
    if (handle.slot != 0) --counts_[handle.slot];
  }

  bool AnyTiedTo(const ObjectHandle& handle) const { return handle.slot < counts_.size() && counts_[handle.slot] != 0; }

 private:
  std::vector<std::uint32_t> counts_;
};

}  // namespace engine
