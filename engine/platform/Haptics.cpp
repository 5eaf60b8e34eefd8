/*
 * Passes the static haptics calls on to the current HapticsModule; without one, impacts are
 * ignored and the count is 0.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/HapticsModule.h"

namespace engine {

void Haptics::MediumImpact() {
  if (HapticsModule* module = HapticsModule::Current()) module->MediumImpact();
}

int Haptics::MediumImpactCount() {
  const HapticsModule* module = HapticsModule::Current();
  return module != nullptr ? module->MediumImpactCount() : 0;
}

}  // namespace engine
