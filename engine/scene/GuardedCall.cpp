/*
 * Turns an exception caught in a component callback into one error line, such as: Gun.Update on
 * "Turret/Gun" failed: bad index.
 */
#include "engine/scene/GuardedCall.h"

#include <string>

#include "engine/core/LogSink.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

std::string TypeNameOf(const Component& component) {
  const TypeInfo* type = TypeRegistry::Instance().Of(component);
  // A class missing from the registry is logged under its typeid name, whose spelling depends on
  // the compiler.
  return type != nullptr ? type->Name() : std::string(typeid(component).name());
}

}  // namespace

void ReportCallbackFailure(const Component& component, std::string_view hook, std::string_view what) {
  LogSink::Error(TypeNameOf(component) + "." + std::string(hook) + " on \"" + component.Owner().HierarchyPath() +
                 "\" failed: " + std::string(what));
}

}  // namespace engine
