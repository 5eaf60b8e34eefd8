#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/CodecTemplate.h"
#include "engine/core/Object.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeInfo.h"

namespace engine {

template <class C>
class TypeBuilder;

// The data name of a registered class: its unqualified C++ name.
std::string_view UnqualifiedTypeName(std::string_view qualified);
// The C++ name of a type as written in code ("engine::Vec3"), for messages and the schema.
std::string DemangledName(const std::type_info& type);

// A plain record (a nested settings block) that describes its fields.
template <class T>
concept DescribedRecord = !std::is_base_of_v<Object, T> && requires(TypeBuilder<T>& builder) {
  T::Describe(builder);
};

// Every registered class by data name and by C++ type. Registration happens during static
// initialisation (IRONCOURSE_TYPE), so lookups from main() on see every class.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The registered class of the object's dynamic type, or nullptr.
  const TypeInfo* Of(const Object& object) const { return Find(typeid(object)); }
  // Every class and record registered so far, in registration order (records register on first
  // use, so the list may grow while it is walked).
  std::size_t TypeCount() const { return types_.size(); }
  const TypeInfo& TypeAt(std::size_t index) const { return *types_[index]; }

  template <class T, class Base>
  TypeInfo& Register(std::string_view name);
  // A described record's type, registered on first use.
  template <DescribedRecord T>
  const TypeInfo& Record();

 private:
  TypeInfo& Add(std::unique_ptr<TypeInfo> info);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// A value the codec can tell holds nothing (an unset reference, an empty text or list): only such
// fields can be required.
template <class T>
concept EmptiableValue = requires(const T& value) {
  { Codec<T>::IsEmpty(value) } -> std::same_as<bool>;
};

// Reports the required fields left empty inside `value` (records, and lists or maps of them).
template <class T>
void CheckRequiredWithin(const T& value, ReadContext& context) {
  if constexpr (requires { Codec<T>::CheckRequired(value, context); }) Codec<T>::CheckRequired(value, context);
}

// Whether a value of T can hold a required field somewhere inside.
template <class T>
inline constexpr bool kMayHoldRequired = requires(const T& value, ReadContext& context) {
  Codec<T>::CheckRequired(value, context);
};

// What a value of T looks like in data (ironcourse --schema); a codec that says nothing of
// itself is shown by its C++ type.
template <class T>
Json ValueSchemaOf() {
  if constexpr (requires { Codec<T>::Schema(); }) {
    return Codec<T>::Schema();
  } else {
    return Json{{"other", DemangledName(typeid(T))}};
  }
}

// A field of class C held in member M.
template <class C, class M>
class MemberField final : public FieldInfo {
 public:
  MemberField(std::string name, M C::*member, bool required) : FieldInfo(std::move(name), required), member_(member) {}

  void Read(void* owner, const Json& value, ReadContext& context) const override {
    Codec<M>::Read(static_cast<C*>(owner)->*member_, value, context);
  }
  Json Write(const void* owner) const override { return Codec<M>::Write(static_cast<const C*>(owner)->*member_); }
  void Copy(const void* from, void* to, const CloneContext& context) const override {
    Codec<M>::Copy(static_cast<const C*>(from)->*member_, static_cast<C*>(to)->*member_, context);
  }
  void CheckRequired(const void* owner, ReadContext& context) const override {
    const M& value = static_cast<const C*>(owner)->*member_;
    if constexpr (EmptiableValue<M>) {
      if (Required() && Codec<M>::IsEmpty(value)) context.ReportProblem("required, but left empty");
    }
    CheckRequiredWithin(value, context);
  }
  Json ValueSchema() const override { return ValueSchemaOf<M>(); }

 private:
  M C::*member_;
};

// A setting of class C that is no member of its own: it reads and writes a value of type V through
// `get` and `set` (an anchor preset naming two members at once).
template <class C, class V>
class PropertyField final : public FieldInfo {
 public:
  using Getter = V (*)(const C&);
  using Setter = void (*)(C&, const V&);

  PropertyField(std::string name, Getter get, Setter set) : FieldInfo(std::move(name), false), get_(get), set_(set) {}

  void Read(void* owner, const Json& value, ReadContext& context) const override {
    V read = get_(*static_cast<const C*>(owner));
    Codec<V>::Read(read, value, context);
    set_(*static_cast<C*>(owner), read);
  }
  Json Write(const void* owner) const override { return Codec<V>::Write(get_(*static_cast<const C*>(owner))); }
  void Copy(const void* from, void* to, const CloneContext&) const override {
    set_(*static_cast<C*>(to), get_(*static_cast<const C*>(from)));
  }
  void CheckRequired(const void*, ReadContext&) const override {}
  Json ValueSchema() const override { return ValueSchemaOf<V>(); }

 private:
  Getter get_;
  Setter set_;
};

// How a method parameter of type P travels as an ArgValue: its kind, and the conversion from
// whatever the caller passed (numbers convert between kinds; anything else gives P's default).
template <class P>
inline constexpr ArgKind kArgKindOf = ArgKind::None;
template <>
inline constexpr ArgKind kArgKindOf<bool> = ArgKind::Bool;
template <>
inline constexpr ArgKind kArgKindOf<int> = ArgKind::Int;
template <>
inline constexpr ArgKind kArgKindOf<float> = ArgKind::Float;
template <>
inline constexpr ArgKind kArgKindOf<std::string> = ArgKind::String;
template <>
inline constexpr ArgKind kArgKindOf<Vec2> = ArgKind::Vector2;
template <>
inline constexpr ArgKind kArgKindOf<Vec3> = ArgKind::Vector3;
template <>
inline constexpr ArgKind kArgKindOf<Color> = ArgKind::Color;

template <class P>
struct ArgTraits {
  static_assert(kArgKindOf<P> != ArgKind::None, "methods called from data take a bool, int, float, string, "
                                                "vector, colour or object pointer");
  static constexpr ArgKind kKind = kArgKindOf<P>;
  // Defined in TypeRegistry.cpp for each kind above.
  static P From(const ArgValue& value);
};

template <class T>
  requires std::is_polymorphic_v<T>
struct ArgTraits<T*> {
  static constexpr ArgKind kKind = ArgKind::Object;
  static T* From(const ArgValue& value) {
    const auto* object = std::get_if<Object*>(&value);
    return object != nullptr && *object != nullptr ? dynamic_cast<T*>(*object) : nullptr;
  }
};

// Collects the fields and methods of class C; used by C's static Describe function.
template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& Field(std::string name, M C::*member) {
    info_.AddField(std::make_unique<MemberField<C, M>>(std::move(name), member, false));
    return *this;
  }
  // A field the class cannot work without: data that leaves it empty (a missing member, null, an
  // empty reference) is an error of the load.
  template <class M>
  TypeBuilder& RequiredField(std::string name, M C::*member) {
    static_assert(EmptiableValue<M>, "only a reference, a text or a list can be required");
    info_.AddField(std::make_unique<MemberField<C, M>>(std::move(name), member, true));
    return *this;
  }
  // A setting read and written through functions (which may be captureless lambdas of Describe,
  // so they see the class's private members).
  template <class V>
  TypeBuilder& Property(std::string name, typename PropertyField<C, V>::Getter get,
                        typename PropertyField<C, V>::Setter set) {
    info_.AddField(std::make_unique<PropertyField<C, V>>(std::move(name), get, set));
    return *this;
  }

  template <class R>
  TypeBuilder& Method(std::string name, R (C::*method)()) {
    AddMethod(std::move(name), [method](C& self) { (self.*method)(); });
    return *this;
  }
  template <class R>
  TypeBuilder& Method(std::string name, R (C::*method)() const) {
    AddMethod(std::move(name), [method](C& self) { (self.*method)(); });
    return *this;
  }
  template <class R, class A>
  TypeBuilder& Method(std::string name, R (C::*method)(A)) {
    AddMethod<std::remove_cvref_t<A>>(std::move(name), [method](C& self, auto&& argument) { (self.*method)(argument); });
    return *this;
  }
  template <class R, class A>
  TypeBuilder& Method(std::string name, R (C::*method)(A) const) {
    AddMethod<std::remove_cvref_t<A>>(std::move(name), [method](C& self, auto&& argument) { (self.*method)(argument); });
    return *this;
  }

 private:
  template <class Call>
  void AddMethod(std::string name, Call call) {
    info_.AddMethod(std::make_unique<MethodInfo>(std::move(name), ArgKind::None,
                                                 [call](void* owner, const ArgValue&) { call(*static_cast<C*>(owner)); }));
  }
  template <class P, class Call>
  void AddMethod(std::string name, Call call) {
    info_.AddMethod(std::make_unique<MethodInfo>(std::move(name), ArgTraits<P>::kKind,
                                                 [call](void* owner, const ArgValue& argument) {
                                                   call(*static_cast<C*>(owner), ArgTraits<P>::From(argument));
                                                 }));
  }

  TypeInfo& info_;
};

template <class T, class Base>
TypeInfo& TypeRegistry::Register(std::string_view name) {
  static_assert(std::is_base_of_v<Object, T>, "IRONCOURSE_TYPE registers engine objects");
  static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "the base must be a base of the type");
  TypeInfo::Factory factory = nullptr;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    factory = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
  }
  std::optional<std::type_index> base;
  if constexpr (!std::is_void_v<Base>) base = std::type_index(typeid(Base));
  std::uint32_t flags = 0;
  if constexpr (requires { TypeFlagsOf(static_cast<T*>(nullptr)); }) flags = TypeFlagsOf(static_cast<T*>(nullptr));
  TypeInfo& info = Add(std::make_unique<TypeInfo>(
      std::string(name), typeid(T), base, factory, [](Object* object) -> void* { return static_cast<T*>(object); },
      flags));
  if constexpr (requires(TypeBuilder<T>& builder) { T::Describe(builder); }) {
    TypeBuilder<T> builder(info);
    T::Describe(builder);
  }
  return info;
}

template <DescribedRecord T>
const TypeInfo& TypeRegistry::Record() {
  if (const TypeInfo* known = Find(typeid(T))) return *known;
  TypeInfo& info =
      Add(std::make_unique<TypeInfo>(DemangledName(typeid(T)), typeid(T), std::nullopt, nullptr, nullptr, 0));
  TypeBuilder<T> builder(info);
  T::Describe(builder);
  return info;
}

template <class T, class Base>
struct TypeRegistrar {
  explicit TypeRegistrar(std::string_view name) { TypeRegistry::Instance().Register<T, Base>(name); }
};

}  // namespace engine

#define IRONCOURSE_CONCAT_INNER(a, b) a##b
#define IRONCOURSE_CONCAT(a, b) IRONCOURSE_CONCAT_INNER(a, b)

// Registers an engine object class under its unqualified name, with its base class (or void).
// Put it in the class's .cpp file, at namespace scope.
#define IRONCOURSE_TYPE(Type, Base)                                                       \
  static const ::engine::TypeRegistrar<Type, Base> IRONCOURSE_CONCAT(ironcourseType_, __LINE__) { \
    ::engine::UnqualifiedTypeName(#Type)                                                  \
  }

// The same, under an explicit data name (templates such as Event<int>).
#define IRONCOURSE_TYPE_NAMED(Name, Type, Base)                                           \
  static const ::engine::TypeRegistrar<Type, Base> IRONCOURSE_CONCAT(ironcourseType_, __LINE__) { Name }
