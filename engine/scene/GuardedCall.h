#pragma once

#include <exception>
#include <string_view>

namespace engine {

class Component;

// Logs a callback that threw, naming the component's class, the hook and the object.
void ReportCallbackFailure(const Component& component, std::string_view hook, std::string_view what);

// Runs one component callback. A callback that throws is reported and the frame goes on, as
// for any other component; engine modules that call hooks (physics events, ...) use it too.
template <class Call>
void GuardedCall(Component& component, std::string_view hook, Call&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    ReportCallbackFailure(component, hook, error.what());
  } catch (...) {
    ReportCallbackFailure(component, hook, "an unknown exception");
  }
}

}  // namespace engine
