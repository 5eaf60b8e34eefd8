/*
 * Reads method calls wired in data and runs them later. Reading resolves the target through the
 * context, finds the method on the target's registered type and only then converts the argument,
 * because the method's parameter kind decides how the JSON is read. A wrong name or argument
 * therefore fails while the data loads, not when the call runs. Copying a call remaps its object
 * references through the clone context.
 */
#include "engine/assets/PersistentCall.h"

#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

Object* ResolveTarget(const Json& json, ReadContext& context, const char* what) {
  const bool isAsset = json.contains("asset");
  const bool isObject = json.contains("object");
  // Having both keys or neither makes the flags equal, so one comparison rejects both cases. It
  // also guarantees that the key looked up next exists, which a const Json lookup requires.
  if (isAsset == isObject) context.Fail(std::string(what) + " needs exactly one of \"asset\" and \"object\"");
  const Json& name = isAsset ? json["asset"] : json["object"];
  if (!name.is_string()) context.Fail(std::string(what) + " names its target with a string");
  const std::string text = name.get<std::string>();
  Object* target = isAsset ? context.FindAsset(text) : context.FindInTree(text);
  if (target == nullptr) {
    context.Fail(std::string("there is no ") + (isAsset ? "shared asset" : "object") + " \"" + text + "\"");
  }
  return target;
}

ArgValue ReadFixedArgument(ArgKind kind, const Json& json, ReadContext& context) {
  const FieldScope scope(context, "arg");
  switch (kind) {
    case ArgKind::Bool: {
      bool value = false;
      Codec<bool>::Read(value, json, context);
      return value;
    }
    case ArgKind::Int: {
      int value = 0;
      Codec<int>::Read(value, json, context);
      return value;
    }
    case ArgKind::Float: {
      float value = 0.0f;
      Codec<float>::Read(value, json, context);
      return value;
    }
    case ArgKind::String: {
      std::string value;
      Codec<std::string>::Read(value, json, context);
      return value;
    }
    case ArgKind::Vector2: {
      Vec2 value{};
      Codec<Vec2>::Read(value, json, context);
      return value;
    }
    case ArgKind::Vector3: {
      Vec3 value{};
      Codec<Vec3>::Read(value, json, context);
      return value;
    }
    case ArgKind::Color: {
      Color value;
      Codec<Color>::Read(value, json, context);
      return value;
    }
    // Read handles object parameters itself, through ResolveTarget, so what arrives at the failure
    // below is an "arg" given to a method without a parameter.
    case ArgKind::None:
    case ArgKind::Object: break;
  }
  context.Fail("the method takes no argument");
}

}  // namespace

PersistentCall::PersistentCall(Object& target, TypeInfo::Lookup<MethodInfo> method) : target_(&target), method_(method) {}

void PersistentCall::Invoke(const ArgValue& argument) const {
  Object* target = target_.Get();
  if (target == nullptr || !method_) return;
  if (!hasFixed_) {
    // A fixed object is held in its own Ref instead of in fixed_, so that it is looked up at each
    // run and Copy can remap it.
    InvokeMethod(*target, method_, argument);
  } else if (method_.member->Parameter() == ArgKind::Object) {
    InvokeMethod(*target, method_, ArgValue(fixedObject_.Get()));
  } else {
    InvokeMethod(*target, method_, fixed_);
  }
}

void PersistentCall::SetFixedArgument(ArgValue argument) {
  fixed_ = std::move(argument);
  hasFixed_ = true;
}

// The flag, not the pointer, marks the argument as fixed: a null object still takes precedence
// over the argument of whoever invokes the call.
void PersistentCall::SetFixedObjectArgument(Object* argument) {
  fixedObject_ = argument;
  hasFixed_ = true;
}

void PersistentCallList::Invoke(const ArgValue& argument) const {
  for (const PersistentCall& call : calls) call.Invoke(argument);
}

void Codec<PersistentCall>::Read(PersistentCall& value, const Json& json, ReadContext& context) {
  if (!json.is_object()) context.Fail("expected a wired call {\"asset\" or \"object\", \"method\"}");
  // Unknown members are rejected so that a slip such as "args" is an error and not a call that
  // silently runs without its fixed argument.
  for (const auto& [key, member] : json.items()) {
    if (key != "asset" && key != "object" && key != "method" && key != "arg") {
      context.Fail("a wired call has no member \"" + key + "\"");
    }
  }
  Object* target = ResolveTarget(json, context, "a wired call");
  if (!json.contains("method") || !json["method"].is_string()) context.Fail("a wired call needs a \"method\" name");
  const std::string methodName = json["method"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Instance().Of(*target);
  // An unregistered target type gives an empty lookup, so it ends in the same failure as an
  // unknown method.
  const auto method = type != nullptr ? type->FindMethod(methodName) : TypeInfo::Lookup<MethodInfo>{};
  if (!method) {
    context.Fail((type != nullptr ? type->Name() : std::string("the target")) + " has no method \"" + methodName +
                 "\" that data may call");
  }
  PersistentCall call(*target, method);
  if (json.contains("arg")) {
    if (method.member->Parameter() == ArgKind::Object) {
      const FieldScope scope(context, "arg");
      call.SetFixedObjectArgument(ResolveTarget(json["arg"], context, "an object argument"));
    } else {
      call.SetFixedArgument(ReadFixedArgument(method.member->Parameter(), json["arg"], context));
    }
  }
  // Assigned last, so a failure in the steps above leaves `value` as it was.
  value = std::move(call);
}

Json Codec<PersistentCall>::Write(const PersistentCall& value) {
  Json json = Json::object();
  if (const Object* target = value.Target()) json["target"] = target->Name();
  if (const MethodInfo* method = value.Method()) json["method"] = method->Name();
  return json;
}

void Codec<PersistentCall>::Copy(const PersistentCall& from, PersistentCall& to, const CloneContext& context) {
  // The method and a plain fixed argument carry over unchanged; only the two references depend on
  // which tree the call belongs to.
  to = from;
  to.target_ = context.Remap(from.target_.Get());
  to.fixedObject_ = context.Remap(from.fixedObject_.Get());
}

}  // namespace engine
