#pragma once

#include <string>

namespace engine {

template <class C>
class TypeBuilder;

// A call made when a state's playback passes `time`: every component of the animated object
// that registers a method named `function` gets it. A method with a parameter receives the
// matching value: floatParameter, intParameter, stringParameter, or intParameter != 0 for a bool.
struct AnimationEvent {
  float time = 0.0f;  // seconds into the state
  std::string function;
  float floatParameter = 0.0f;
  int intParameter = 0;
  std::string stringParameter;

  static void Describe(TypeBuilder<AnimationEvent>& type);
};

}  // namespace engine
