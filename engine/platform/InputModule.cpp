/*
 * Ties the static Input state to the module's lifetime and frame start.
 */
#include "engine/platform/InputModule.h"

#include "engine/platform/Input.h"

namespace engine {

InputModule::InputModule() { Input::Reset(); }
InputModule::~InputModule() { Input::Reset(); }
void InputModule::BeginFrame() { Input::BeginFrame(); }

}  // namespace engine
