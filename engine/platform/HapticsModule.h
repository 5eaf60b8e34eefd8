#pragma once

#include <memory>

#include "engine/core/EngineModule.h"

namespace engine {

class ControllerRumble;

// Carries the haptics of one world: the count of impacts and, with a window, the game
// controller they rumble. One exists per world; Haptics reaches it through Current().
class HapticsModule final : public EngineModule {
 public:
  explicit HapticsModule(bool headless);
  ~HapticsModule() override;
  HapticsModule(const HapticsModule&) = delete;
  HapticsModule& operator=(const HapticsModule&) = delete;

  static HapticsModule* Current();

  void MediumImpact();
  int MediumImpactCount() const { return mediumImpacts_; }

 private:
  std::unique_ptr<ControllerRumble> rumble_;  // none headless
  int mediumImpacts_ = 0;
};

}  // namespace engine
