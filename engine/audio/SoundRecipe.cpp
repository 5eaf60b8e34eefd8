/*
 * Tells the type builder the name and the member of each field of a layer and of a recipe.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/core/Codec.h"

namespace engine {

// The names are strings of their own: renaming a member leaves its name in the description as it
// was, and a new member stays out of the description until it gets a line here.
void SoundLayer::Describe(TypeBuilder<SoundLayer>& type) {
  type.Field("wave", &SoundLayer::wave)
      .Field("frequency", &SoundLayer::frequency)
      .Field("volume", &SoundLayer::volume)
      .Field("start", &SoundLayer::start)
      .Field("duration", &SoundLayer::duration)
      .Field("envelope", &SoundLayer::envelope)
      .Field("sweep", &SoundLayer::sweep)
      .Field("sweepTime", &SoundLayer::sweepTime)
      .Field("lowPass", &SoundLayer::lowPass)
      .Field("lowPassTo", &SoundLayer::lowPassTo)
      .Field("highPass", &SoundLayer::highPass)
      .Field("vibrato", &SoundLayer::vibrato)
      .Field("tremolo", &SoundLayer::tremolo)
      .Field("notes", &SoundLayer::notes)
      .Field("step", &SoundLayer::step);
}

void SoundRecipe::Describe(TypeBuilder<SoundRecipe>& type) {
  type.Field("length", &SoundRecipe::length)
      .Field("tempo", &SoundRecipe::tempo)
      .Field("beats", &SoundRecipe::beats)
      .Field("loop", &SoundRecipe::loop)
      .Field("peak", &SoundRecipe::peak)
      .Field("seed", &SoundRecipe::seed)
      .Field("layers", &SoundRecipe::layers);
}

}  // namespace engine
