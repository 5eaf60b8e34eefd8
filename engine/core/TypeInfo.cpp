/*
 * Moves data between JSON, live objects and clones by walking type descriptions. A TypeInfo holds
 * only what its own class declares, so lookups climb from the derived class through Base, while
 * checks, copies and writes go down Chain from the root. At each level an object is first cast to
 * that class, because a field expects a pointer to the class that declares it. Reading an object
 * resolves each key to a field and its owner, reads the value, and checks the required fields
 * last.
 */
#include "engine/core/TypeInfo.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

std::string_view ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "nothing";
    case ArgKind::Bool: return "a boolean";
    case ArgKind::Int: return "an integer";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a string";
    case ArgKind::Vector2: return "a 2-vector";
    case ArgKind::Vector3: return "a 3-vector";
    case ArgKind::Color: return "a colour";
    case ArgKind::Object: return "an object";
  }
  return "nothing";
}

TypeInfo::TypeInfo(std::string name, std::type_index type, std::optional<std::type_index> base, Factory factory,
                   Caster caster, std::uint32_t flags)
    : name_(std::move(name)),
      type_(type),
      baseType_(base),
      factory_(factory),
      caster_(caster),
      flags_(flags) {}

const TypeInfo* TypeInfo::Base() const {
  // Bases register in whatever order static initialisation picks, so the link is made on first use.
  if (base_ == nullptr && baseType_) base_ = TypeRegistry::Instance().Find(*baseType_);
  return base_;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
    // Comparing addresses is enough, since the registry refuses a second TypeInfo for the same
    // class.
    if (type == &other) return true;
  }
  return false;
}

std::unique_ptr<Object> TypeInfo::Create() const { return factory_ != nullptr ? factory_() : nullptr; }

// Fields are held by pointer, so a FieldInfo found earlier stays where it is when the vector
// grows.
void TypeInfo::AddField(std::unique_ptr<FieldInfo> field) { fields_.push_back(std::move(field)); }

void TypeInfo::AddMethod(std::unique_ptr<MethodInfo> method) { methods_.push_back(std::move(method)); }

TypeInfo::Lookup<FieldInfo> TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
    for (const auto& field : type->fields_) {
      // The level that declares the field is returned with it, because Cast must be called on that
      // level and not on the class the search began at.
      if (field->Name() == name) return {type, field.get()};
    }
  }
  return {};
}

TypeInfo::Lookup<MethodInfo> TypeInfo::FindMethod(std::string_view name) const {
  for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
    for (const auto& method : type->methods_) {
      if (method->Name() == name) return {type, method.get()};
    }
  }
  return {};
}

std::vector<const TypeInfo*> TypeInfo::Chain() const {
  std::vector<const TypeInfo*> chain;
  // Collected from the derived end and then reversed: for C derived from B derived from A, the
  // result is A, B, C.
  for (const TypeInfo* type = this; type != nullptr; type = type->Base()) chain.push_back(type);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

namespace {

// A field paired with the address to read it into; `owner` must already point at the class that
// declares the field.
struct FoundField {
  const FieldInfo* field = nullptr;
  void* owner = nullptr;
};

// Reads each member of `members` into the field `locate` finds for its key (failing when there is
// none), each on its own. Returns the keys whose read reported an error.
template <class Locate>
std::vector<std::string> ReadMembers(const Json& members, ReadContext& context,
                                     std::initializer_list<std::string_view> reserved, Locate locate) {
  // This is outside ReadPart, so it throws even for a reader that collects errors: without an
  // object there are no members to go on with.
  if (!members.is_object()) context.Fail("expected an object, got " + DescribeJsonType(members));
  std::vector<std::string> failed;
  for (const auto& [key, value] : members.items()) {
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
    // Comparing counts also catches errors that a nested read reported without throwing, which a
    // catch here would miss.
    const std::size_t before = context.ReportedErrors();
    ReadPart(context, [&, &key = key, &value = value] {
      // Opened before `locate`, so the error for an unknown key names that key in its path.
      const FieldScope scope(context, key);
      // `locate` throws for a key it can't find, so `found.field` is not null below.
      const FoundField found = locate(key);
      found.field->Read(found.owner, value, context);
    });
    if (context.ReportedErrors() != before) failed.push_back(key);
  }
  return failed;
}

void CheckFields(const TypeInfo& type, const void* owner, ReadContext& context,
                 const std::vector<std::string>& skipped) {
  for (const auto& field : type.OwnFields()) {
    // A field whose read failed may still be empty, and checking it would report the same mistake
    // twice.
    if (std::find(skipped.begin(), skipped.end(), field->Name()) != skipped.end()) continue;
    const FieldScope scope(context, field->Name());
    field->CheckRequired(owner, context);
  }
}

std::string FieldOwnerName(const TypeInfo* type) {
  return type != nullptr ? std::string(UnqualifiedTypeName(type->Name())) : std::string("this type");
}

}  // namespace

void ReadObjectFields(Object& object, const Json& members, ReadContext& context,
                      std::initializer_list<std::string_view> reserved) {
  const TypeInfo* type = TypeRegistry::Instance().Of(object);
  const std::vector<std::string> failed = ReadMembers(members, context, reserved, [&](const std::string& key) {
    // An object of an unregistered type has no fields to find, so each of its keys that is not
    // reserved is reported as an error.
    const auto found = type != nullptr ? type->FindField(key) : TypeInfo::Lookup<FieldInfo>{};
    if (!found) context.Fail("no such field in " + FieldOwnerName(type));
    return FoundField{found.member, found.owner->Cast(object)};
  });
  if (type == nullptr) return;
  // Runs after all members are read, because a required field that the data leaves out is noticed
  // only here.
  for (const TypeInfo* level : type->Chain()) CheckFields(*level, level->Cast(object), context, failed);
}

void ReadRecordFields(const TypeInfo& record, void* value, const Json& members, ReadContext& context) {
  ReadMembers(members, context, {}, [&](const std::string& key) {
    const auto found = record.FindField(key);
    if (!found) context.Fail("no such field in " + FieldOwnerName(&record));
    // The address is passed on as it is: a record has no caster, so Cast must not be called for
    // it.
    return FoundField{found.member, value};
  });
}

void CheckRequiredFields(const TypeInfo& record, const void* value, ReadContext& context) {
  CheckFields(record, value, context, {});
}

void CopyObjectFields(const Object& from, Object& to, const CloneContext& context) {
  const TypeInfo* type = TypeRegistry::Instance().Of(from);
  if (type == nullptr) return;
  auto& source = const_cast<Object&>(from);  // Cast only locates the fields; nothing is written to `from`
  for (const TypeInfo* level : type->Chain()) {
    // Both objects are cast at the same level, so `to` must have every class in the chain of
    // `from`.
    for (const auto& field : level->OwnFields()) field->Copy(level->Cast(source), level->Cast(to), context);
  }
}

Json WriteObjectFields(const Object& object) {
  Json members = Json::object();
  const TypeInfo* type = TypeRegistry::Instance().Of(object);
  if (type == nullptr) return members;
  auto& source = const_cast<Object&>(object);  // Cast only locates the fields; nothing is written
  for (const TypeInfo* level : type->Chain()) {
    // If a derived class declares a field with the same name as one in its base, the derived value
    // replaces the base's, as bases are written first.
    for (const auto& field : level->OwnFields()) members[field->Name()] = field->Write(level->Cast(source));
  }
  return members;
}

void InvokeMethod(Object& target, const TypeInfo::Lookup<MethodInfo>& method, const ArgValue& argument) {
  // The lookup must not be empty, and `target` must be of the class that owns the method or derive
  // from it.
  method.member->Invoke(method.owner->Cast(target), argument);
}

}  // namespace engine
