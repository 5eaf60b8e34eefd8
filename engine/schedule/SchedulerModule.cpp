#include "engine/schedule/SchedulerModule.h"

#include "engine/app/Time.h"
#include "engine/assets/DataSections.h"
#include "engine/core/Codec.h"

namespace engine {
namespace {

// The project file's "scheduler" section: {"slowUpdateRate": 7}.
void ReadSchedulerSection(const Json& section, ReadContext& context) {
  if (!section.is_object()) context.Fail("expected an object, got " + DescribeJsonType(section));
  for (const auto& [key, value] : section.items()) {
    const FieldScope scope(context, key);
    if (key != "slowUpdateRate") context.Fail("the scheduler has no setting \"" + key + "\"");
    float rate = 0.0f;
    Codec<float>::Read(rate, value, context);
    if (!(rate > 0.0f)) context.Fail("the slow-update rate must be positive");
    Scheduler::SetSlowUpdateRate(rate);
  }
}

struct SectionRegistrar {
  SectionRegistrar() { DataSections::AddProjectSection("scheduler", ReadSchedulerSection); }
};
const SectionRegistrar kSection;

}  // namespace

void SchedulerModule::BeginFrame() { scheduler_.BeginFrame(Time::GameTime(), Time::FrameCount()); }

void SchedulerModule::Update() { scheduler_.RunFrame(); }

void SchedulerModule::LateUpdate() { scheduler_.RunSlowUpdate(Time::GameTime()); }

}  // namespace engine
