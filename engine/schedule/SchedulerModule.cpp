/*
 * Applies the project file's slow-update rate to the scheduler, and passes it the game clock and
 * its turns in the frame from the module's hooks.
 */
#include "engine/schedule/SchedulerModule.h"

#include "engine/core/Time.h"
#include "engine/assets/DataSections.h"
#include "engine/core/Codec.h"

namespace engine {
namespace {

// The project file's "scheduler" section: {"slowUpdateRate": 7}.
struct SchedulerSettings {
  float slowUpdateRate = Scheduler::kDefaultSlowUpdateRate;

  static void Describe(TypeBuilder<SchedulerSettings>& type) {
    type.Field("slowUpdateRate", &SchedulerSettings::slowUpdateRate);
  }
};

void ReadSchedulerSection(const Json& section, ReadContext& context) {
  SchedulerSettings settings;
  Codec<SchedulerSettings>::Read(settings, section, context);
  // Written as a negated test so that NaN, which is not greater than zero, fails along with zero
  // and negative rates.
  if (!(settings.slowUpdateRate > 0.0f)) context.Fail("the slow-update rate must be positive");
  Scheduler::SetSlowUpdateRate(settings.slowUpdateRate);
}

struct SectionRegistrar {
  SectionRegistrar() { DataSections::AddProjectSection("scheduler", ReadSchedulerSection); }
};
// Constructing this constant registers the section's reader during static initialization, so no
// other code here has to do it.
const SectionRegistrar kSection;

}  // namespace

void SchedulerModule::BeginFrame() { scheduler_.BeginFrame(Time::GameTime(), Time::FrameCount()); }

void SchedulerModule::Update() { scheduler_.RunFrame(); }

void SchedulerModule::LateUpdate() { scheduler_.RunSlowUpdate(Time::GameTime()); }

}  // namespace engine
