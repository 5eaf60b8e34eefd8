#pragma once

#include <cstdint>

#include "engine/assets/SharedAsset.h"

namespace Brenvik::Systems::Core::Events {

// What every event channel has whatever its arguments: how often it has been raised in this run,
// which the run report lists per channel.
class EventChannelBase : public engine::SharedAsset {
 public:
  std::int64_t TimesRaised() const { return timesRaised_; }

 protected:
  EventChannelBase() = default;
  void CountRaise() { ++timesRaised_; }

 private:
  std::int64_t timesRaised_ = 0;
};

}  // namespace Brenvik::Systems::Core::Events
