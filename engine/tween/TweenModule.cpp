/*
 * Registers a reader for the project's default ease during static initialization, and advances the
 * runner by both clocks' deltas, from which each tween takes its own.
 */
#include "engine/tween/TweenModule.h"

#include "engine/core/Time.h"
#include "engine/assets/DataSections.h"
#include "engine/core/Codec.h"
#include "engine/core/Enum.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// The project file's "tweens" section: {"defaultEase": "OutQuad"}.
struct TweenSettings {
  Ease defaultEase = Ease::OutQuad;

  static void Describe(TypeBuilder<TweenSettings>& type) { type.Field("defaultEase", &TweenSettings::defaultEase); }
};

void ReadTweensSection(const Json& section, ReadContext& context) {
  TweenSettings settings;
  Codec<TweenSettings>::Read(settings, section, context);
  // A new runner resets the default to OutQuad, so this has to come after its construction; tweens
  // made earlier keep their ease.
  Tweens::SetDefaultEase(settings.defaultEase);
}

struct SectionRegistrar {
  SectionRegistrar() { DataSections::AddProjectSection("tweens", ReadTweensSection); }
};
const SectionRegistrar kSection;

}  // namespace

void TweenModule::Update() { runner_.Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

}  // namespace engine
