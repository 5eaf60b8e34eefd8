#include "engine/tween/TweenModule.h"

#include "engine/app/Time.h"
#include "engine/assets/DataSections.h"
#include "engine/core/Enum.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// The project file's "tweens" section: {"defaultEase": "OutQuad"}.
void ReadTweensSection(const Json& section, ReadContext& context) {
  if (!section.is_object()) context.Fail("expected an object, got " + DescribeJsonType(section));
  for (const auto& [key, value] : section.items()) {
    const FieldScope scope(context, key);
    if (key != "defaultEase") context.Fail("the tweens have no setting \"" + key + "\"");
    Ease ease = Ease::OutQuad;
    Codec<Ease>::Read(ease, value, context);
    Tweens::SetDefaultEase(ease);
  }
}

struct SectionRegistrar {
  SectionRegistrar() { DataSections::AddProjectSection("tweens", ReadTweensSection); }
};
const SectionRegistrar kSection;

}  // namespace

void TweenModule::Update() { runner_.Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

}  // namespace engine
