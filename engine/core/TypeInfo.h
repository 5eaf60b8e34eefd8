#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace engine {

class Object;
class ReadContext;
class CloneContext;

// The argument of a method called by name from data (a wired response, a button click, an
// animation event): nothing, or one value of these kinds.
using ArgValue = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color, Object*>;

enum class ArgKind { None, Bool, Int, Float, String, Vector2, Vector3, Color, Object };

std::string_view ArgKindName(ArgKind kind);

// One described field of a class: reads it from data, writes it as JSON, copies it into a clone.
// `owner` points at the class that declares the field. A required field must not be left empty
// (an unset reference, an empty text or list) once the data is read.
class FieldInfo {
 public:
  FieldInfo(std::string name, bool required) : name_(std::move(name)), required_(required) {}
  virtual ~FieldInfo() = default;

  const std::string& Name() const { return name_; }
  bool Required() const { return required_; }
  virtual void Read(void* owner, const Json& value, ReadContext& context) const = 0;
  virtual Json Write(const void* owner) const = 0;
  virtual void Copy(const void* from, void* to, const CloneContext& context) const = 0;
  // Reports this field if it is required and empty, and every required field of the records it
  // holds that is; the caller has scoped the location to this field.
  virtual void CheckRequired(const void* owner, ReadContext& context) const = 0;
  // What the value looks like in data, for editors (ironcourse --schema).
  virtual Json ValueSchema() const = 0;

 private:
  std::string name_;
  bool required_;
};

// A method registered by name so data can call it.
class MethodInfo {
 public:
  using Invoker = std::function<void(void* owner, const ArgValue& argument)>;

  MethodInfo(std::string name, ArgKind parameter, Invoker invoker)
      : name_(std::move(name)), parameter_(parameter), invoker_(std::move(invoker)) {}

  const std::string& Name() const { return name_; }
  ArgKind Parameter() const { return parameter_; }
  void Invoke(void* owner, const ArgValue& argument) const { invoker_(owner, argument); }

 private:
  std::string name_;
  ArgKind parameter_;
  Invoker invoker_;
};

// What the engine knows of a registered class: its data name, its base, how to create it, its
// described fields and methods.
class TypeInfo {
 public:
  using Factory = std::unique_ptr<Object> (*)();
  using Caster = void* (*)(Object*);

  TypeInfo(std::string name, std::type_index type, std::optional<std::type_index> base, Factory factory,
           Caster caster, std::uint32_t flags);

  const std::string& Name() const { return name_; }
  std::type_index Type() const { return type_; }
  const TypeInfo* Base() const;
  bool IsA(const TypeInfo& other) const;
  bool CanCreate() const { return factory_ != nullptr; }
  std::unique_ptr<Object> Create() const;
  // Points at the part of `object` that this class declares (its fields live there).
  void* Cast(Object& object) const { return caster_(&object); }
  // Engine-defined bits (for components: which callbacks the class overrides).
  std::uint32_t Flags() const { return flags_; }

  // A plain record (a nested settings block), not an engine object.
  bool IsRecord() const { return caster_ == nullptr; }

  void AddField(std::unique_ptr<FieldInfo> field);
  void AddMethod(std::unique_ptr<MethodInfo> method);
  const std::vector<std::unique_ptr<FieldInfo>>& OwnFields() const { return fields_; }
  const std::vector<std::unique_ptr<MethodInfo>>& OwnMethods() const { return methods_; }

  template <class Member>
  struct Lookup {
    const TypeInfo* owner = nullptr;
    const Member* member = nullptr;
    explicit operator bool() const { return member != nullptr; }
  };
  // Own or inherited, the most derived declaration first.
  Lookup<FieldInfo> FindField(std::string_view name) const;
  Lookup<MethodInfo> FindMethod(std::string_view name) const;
  // The classes from the root base down to this one.
  std::vector<const TypeInfo*> Chain() const;

 private:
  std::string name_;
  std::type_index type_;
  std::optional<std::type_index> baseType_;
  mutable const TypeInfo* base_ = nullptr;
  Factory factory_;
  Caster caster_;
  std::uint32_t flags_;
  std::vector<std::unique_ptr<FieldInfo>> fields_;
  std::vector<std::unique_ptr<MethodInfo>> methods_;
};

// Reads the members of `members` into the described fields of `object` (of its dynamic type),
// then reports every required field left empty (unless reading it failed already). Keys listed in
// `reserved` belong to the caller and are skipped; any other key that names no field is an error.
// Each member's error is reported on its own (ReadContext::Report).
void ReadObjectFields(Object& object, const Json& members, ReadContext& context,
                      std::initializer_list<std::string_view> reserved = {});
// Reads `members` into the described fields of the plain record at `value` (its required fields
// are checked with the object that holds it).
void ReadRecordFields(const TypeInfo& record, void* value, const Json& members, ReadContext& context);
// Reports every required field of the record at `value` that is empty, and so on down.
void CheckRequiredFields(const TypeInfo& record, const void* value, ReadContext& context);
// Copies every described field of `from` into `to` (the same dynamic type).
void CopyObjectFields(const Object& from, Object& to, const CloneContext& context);
// The described fields of `object` as one JSON object, in declaration order, bases first.
Json WriteObjectFields(const Object& object);
// Calls a method found with FindMethod on `target`.
void InvokeMethod(Object& target, const TypeInfo::Lookup<MethodInfo>& method, const ArgValue& argument);

}  // namespace engine
