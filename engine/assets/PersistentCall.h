#pragma once

#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// A method call wired in data: a target (a shared asset, or a scene object or component of the
// same tree), a method registered by name on it, and either a fixed argument from the data or
// the argument of whatever invokes the call.
class PersistentCall {
 public:
  PersistentCall() = default;
  PersistentCall(Object& target, TypeInfo::Lookup<MethodInfo> method);

  // Calls the method when the target still exists, with the fixed argument if there is one and
  // `argument` otherwise.
  void Invoke(const ArgValue& argument) const;
  Object* Target() const { return target_.Get(); }
  const MethodInfo* Method() const { return method_.member; }

  void SetFixedArgument(ArgValue argument);
  void SetFixedObjectArgument(Object* argument);

 private:
  friend struct Codec<PersistentCall>;

  Ref<Object> target_;
  TypeInfo::Lookup<MethodInfo> method_;
  ArgValue fixed_;
  Ref<Object> fixedObject_;
  bool hasFixed_ = false;
};

// The wired calls of a listener list, run in order.
struct PersistentCallList {
  std::vector<PersistentCall> calls;

  void Invoke(const ArgValue& argument = {}) const;
  bool Empty() const { return calls.empty(); }
};

// In data: {"asset": "GameplayStart", "method": "Invoke"} or
// {"object": "Canvas/Home:HomeScreen", "method": "Show", "arg": true}.
template <>
struct Codec<PersistentCall> {
  static void Read(PersistentCall& value, const Json& json, ReadContext& context);
  static Json Write(const PersistentCall& value);
  static void Copy(const PersistentCall& from, PersistentCall& to, const CloneContext& context);
  static Json Schema() { return "call"; }
};

template <>
struct Codec<PersistentCallList> {
  static void Read(PersistentCallList& value, const Json& json, ReadContext& context) {
    Codec<std::vector<PersistentCall>>::Read(value.calls, json, context);
  }
  static Json Write(const PersistentCallList& value) { return Codec<std::vector<PersistentCall>>::Write(value.calls); }
  static void Copy(const PersistentCallList& from, PersistentCallList& to, const CloneContext& context) {
    Codec<std::vector<PersistentCall>>::Copy(from.calls, to.calls, context);
  }
  static bool IsEmpty(const PersistentCallList& value) { return value.Empty(); }
  static Json Schema() { return "calls"; }
};

}  // namespace engine
