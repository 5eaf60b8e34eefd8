/*
 * Counts medium impacts and, unless headless, plays them on a game controller. The constructor
 * registers the module in gCurrent and the destructor clears it, which is how Current finds it.
 */
#include "engine/platform/HapticsModule.h"

#include <stdexcept>

#include "engine/core/LogSink.h"
#include "engine/platform/ControllerRumble.h"

namespace engine {
namespace {

HapticsModule* gCurrent = nullptr;

}  // namespace

HapticsModule::HapticsModule(bool headless) {
  if (gCurrent != nullptr) throw std::logic_error("only one haptics module may exist at a time");
  if (!headless) rumble_ = std::make_unique<ControllerRumble>();
  // Registered last, so a constructor that throws leaves gCurrent as it was.
  gCurrent = this;
}

HapticsModule::~HapticsModule() { gCurrent = nullptr; }

HapticsModule* HapticsModule::Current() { return gCurrent; }

void HapticsModule::MediumImpact() {
  // Counted first, so headless runs and failed rumbles count too.
  ++mediumImpacts_;
  if (rumble_ != nullptr && !rumble_->Rumble(ControllerRumble::kMediumImpact)) {
    LogSink::Info("Haptics: medium impact (no game controller to rumble)");
  }
}

}  // namespace engine
