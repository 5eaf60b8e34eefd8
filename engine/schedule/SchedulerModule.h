#pragma once

#include "engine/core/EngineModule.h"
#include "engine/schedule/Scheduler.h"

namespace engine {

// The scheduler in the frame: the per-frame segment passes after the components' Update, the
// slow-update segment ticks (when due) after their LateUpdate.
class SchedulerModule final : public EngineModule {
 public:
  void BeginFrame() override;
  void Update() override;
  void LateUpdate() override;

 private:
  Scheduler scheduler_;
};

}  // namespace engine
