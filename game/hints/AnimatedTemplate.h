#pragma once

#include <string>

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/Template.h"

namespace Brenvik {

// A template whose first child is the part the code animates (a message's rising text, a hint's
// pulsing hand). A template without a child is an error of the load naming the file, the object
// and the field, so the code may always take the first child of an instance.
struct AnimatedTemplate {
  const engine::Template* value = nullptr;
};

}  // namespace Brenvik

template <>
struct engine::Codec<Brenvik::AnimatedTemplate> : engine::PlainCopy<Brenvik::AnimatedTemplate> {
  static void Read(Brenvik::AnimatedTemplate& animated, const Json& json, ReadContext& context) {
    Codec<const Template*>::Read(animated.value, json, context);
    if (animated.value != nullptr && animated.value->Root().ChildCount() == 0) {
      context.Fail("the template \"" + animated.value->Name() +
                   "\" has no child: its first child is the part that moves");
    }
  }
  static Json Write(const Brenvik::AnimatedTemplate& animated) { return Codec<const Template*>::Write(animated.value); }
  static bool IsEmpty(const Brenvik::AnimatedTemplate& animated) { return animated.value == nullptr; }
  static Json Schema() { return "template"; }
};
