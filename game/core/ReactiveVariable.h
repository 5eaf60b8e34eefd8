#pragma once

#include <utility>

#include "engine/core/Codec.h"
#include "engine/core/Multicast.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/ReactiveVariableBase.h"

namespace Brenvik::Systems::Core::ReactiveVariables {

// One value that several parties read and write, with a change notification. Every write of
// Value notifies again, even with the value it already holds; the store comes first, so handlers
// read the new value. The authored value is the value at the start of a run.
template <class T>
class ReactiveVariable : public ReactiveVariableBase {
 public:
  engine::Multicast<> onValueChanged;

  virtual T Value() const { return val; }
  virtual void SetValue(T value) {
    val = std::move(value);
    if (onValueChanged.HasHandlers()) onValueChanged.Invoke();
  }
  virtual void SetValEventless(T value) { val = std::move(value); }
  engine::Json ValueAsJson() const override { return engine::Codec<T>::Write(Value()); }

  static void Describe(engine::TypeBuilder<ReactiveVariable>& type) {
    type.Field("val", &ReactiveVariable::val);
    type.Method("SetValue", &ReactiveVariable::SetValue).Method("SetValEventless", &ReactiveVariable::SetValEventless);
  }

 protected:
  T val{};
};

}  // namespace Brenvik::Systems::Core::ReactiveVariables
