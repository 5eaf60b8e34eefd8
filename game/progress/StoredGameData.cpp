/*
 * Turns the listed shared assets into save-file text and back. Saving nests JSON in JSON: an
 * asset's stored fields become a compact object, whose text is then escaped as a string member of
 * the outer object. Loading parses the text as a whole and, if that fails, falls back to splitting
 * out single members; both ways end in ApplyMembers, which takes one asset at a time so that a bad
 * member costs only itself. Load is const yet changes the assets, because the list holds pointers
 * to them.
 */
#include "game/progress/StoredGameData.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/app/World.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/core/DataError.h"
#include "engine/core/Json.h"
#include "engine/core/LogSink.h"
#include "game/core/Log.h"
#include "game/core/Variables.h"
#include "game/progress/SaveFileMembers.h"
#include "game/progress/StoredFields.h"

namespace {

using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using engine::Json;

const std::string kSaveFileLabel = "save file";

void ReportUnloadable(const std::string& name, const std::exception& error) {
  Brenvik::Systems::Utility::Log::Error("The saved \"" + name + "\" cannot be loaded (" + error.what() +
                                        "); it keeps its value");
}

// Reads a stored member: assets by name, nothing of scenes.
class StoredContext final : public engine::ReadContext {
 public:
  explicit StoredContext(const std::string& member) {
    Location().file = "save file";
    Location().object = member;
  }
  // Without a current world no name resolves and the lookup gives null.
  engine::Object* FindAsset(std::string_view name) override {
    engine::World* world = engine::World::CurrentOrNull();
    return world != nullptr ? world->Assets().FindAsset(name) : nullptr;
  }
  engine::Object* FindTemplate(std::string_view name) override {
    engine::World* world = engine::World::CurrentOrNull();
    return world != nullptr ? const_cast<engine::Template*>(world->Assets().FindTemplate(name)) : nullptr;
  }
  engine::Object* FindInTree(std::string_view) override { Fail("a saved value cannot refer to objects of a scene"); }
};

// Decodes one UTF-8 sequence; invalid bytes come out as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = static_cast<unsigned char>(text[at++]);
  if (byte < 0x80) return byte;
  // The lead byte tells how many continuation bytes follow: 0xE2 gives 2. A stray continuation
  // byte (0x80 to 0xBF) gives -1 and is replaced alone, since `at` has already moved past it.
  const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
  if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) return U'\uFFFD';
  // The mask keeps the lead byte's payload, and the loop adds six bits per byte: E2 82 AC starts
  // with 2 and ends as 0x20AC.
  char32_t code = byte & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at]);
    // `at` stays on the byte that broke the sequence, so the next call decodes it afresh: E2 41 42
    // gives U+FFFD, then A, then B.
    if ((next & 0xC0) != 0x80) return U'\uFFFD';
    code = (code << 6) | (next & 0x3F);
    ++at;
  }
  return code;
}

void AppendUnicodeEscape(std::string& out, unsigned unit) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(unit >> shift) & 0xF];
}

// Of `fields`, those the asset keeps in the save: all, unless it names them.
Json StoredPart(const engine::SharedAsset& asset, const Json& fields) {
  const auto* chosen = dynamic_cast<const Brenvik::StoredFields*>(&asset);
  if (chosen == nullptr) return fields;
  Json kept = Json::object();
  for (const std::string& name : chosen->FieldsToStore()) {
    // A chosen name that `fields` lacks is left out rather than written as null.
    if (fields.contains(name)) kept[name] = fields[name];
  }
  return kept;
}

// The fields of `asset` that `stored` names; members the asset no longer has, or does not keep in
// the save, are passed over.
Json KnownFields(const engine::SharedAsset& asset, const Json& stored) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of(asset);
  Json known = Json::object();
  for (const auto& [key, value] : stored.items()) {
    // An asset without a registered type knows no field, so the result is empty and nothing gets
    // overwritten.
    if (type != nullptr && type->FindField(key)) known[key] = value;
  }
  // The filter used for saving runs again on loading, so a field that an older save holds but the
  // asset no longer stores keeps its authored value.
  return StoredPart(asset, known);
}

void NoDataFound() { engine::LogSink::Info("No data found. Data system continues"); }

// Overwrites the asset's fields from a member's text; on any fault the asset keeps every value.
void ApplyMember(engine::SharedAsset& asset, const Json& member) {
  // The member is JSON inside a JSON string and needs a second parse: "{\"val\":3}" yields the
  // object {"val":3}.
  if (!member.is_string()) throw std::invalid_argument("the value is not a string");
  const Json stored = engine::ParseJson(member.get<std::string>(), kSaveFileLabel);
  if (!stored.is_object()) throw std::invalid_argument("the value does not hold an object");
  // Taken before the first write, so that the catch block can put back fields already changed when
  // a later one throws.
  const Json before = engine::WriteObjectFields(asset);
  StoredContext context(asset.Name());
  try {
    engine::ReadObjectFields(asset, KnownFields(asset, stored), context);
  } catch (...) {
    engine::ReadObjectFields(asset, before, context);
    throw;
  }
}

}  // namespace

std::string EscapedJsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const char32_t code = NextCodePoint(text, at);
    // `continue` in these cases moves on to the next character, so only characters without a short
    // escape reach the code below.
    switch (code) {
      case U'"': out += "\\\""; continue;
      case U'\\': out += "\\\\"; continue;
      case U'\b': out += "\\b"; continue;
      case U'\f': out += "\\f"; continue;
      case U'\n': out += "\\n"; continue;
      case U'\r': out += "\\r"; continue;
      case U'\t': out += "\\t"; continue;
      default: break;
    }
    if (code >= 32 && code <= 126) {
      out += static_cast<char>(code);
    } else if (code <= 0xFFFF) {
      AppendUnicodeEscape(out, static_cast<unsigned>(code));
    } else {
      // Outside the basic plane a character is two UTF-16 units.
      const char32_t offset = code - 0x10000;
      AppendUnicodeEscape(out, static_cast<unsigned>(0xD800 + (offset >> 10)));
      AppendUnicodeEscape(out, static_cast<unsigned>(0xDC00 + (offset & 0x3FF)));
    }
  }
  return out + "\"";
}

void StoredGameData::Describe(engine::TypeBuilder<StoredGameData>& type) {
  type.Field("_dataVariables", &StoredGameData::_dataVariables);
}

std::string StoredGameData::Save() const {
  // Loading finds members by name, so two assets of one name could not be told apart.
  std::set<std::string> names;
  for (const engine::SharedAsset* asset : _dataVariables) {
    if (asset != nullptr && !names.insert(asset->Name()).second) {
      throw std::invalid_argument("two stored variables are named \"" + asset->Name() + "\"");
    }
  }
  std::string text = "{";
  for (const engine::SharedAsset* asset : _dataVariables) {
    if (asset == nullptr) continue;
    const std::string fields = StoredPart(*asset, engine::WriteObjectFields(*asset)).dump();
    engine::LogSink::Info("Added data [" + asset->Name() + " - " + fields + "]");
    // Beyond the opening brace means a member is already there. Skipped null entries thus leave no
    // stray comma, and a single variable Level gives {"Level":"{\"val\":3}"}.
    if (text.size() > 1) text += ",";
    text += EscapedJsonString(asset->Name()) + ":" + EscapedJsonString(fields);
  }
  return text + "}";
}

StoredGameData::LoadResult StoredGameData::Load(std::string_view jsonContent, std::string* problem) const {
  Json file;
  try {
    file = engine::ParseJson(jsonContent, kSaveFileLabel);
  } catch (const engine::DataError& error) {
    if (problem != nullptr) *problem = error.Problem();
    // One malformed value fails the parse of the whole text although its neighbours may be intact,
    // hence the second attempt member by member.
    return LoadMembersOneByOne(jsonContent);
  }
  if (!file.is_object()) {
    if (problem != nullptr) *problem = "it holds " + engine::DescribeJsonType(file) + ", not an object";
    NoDataFound();
    return LoadResult::NotAnObject;
  }
  if (file.empty()) {
    NoDataFound();
    return LoadResult::NoData;
  }
  return ApplyMembers(file) ? LoadResult::Applied : LoadResult::Incomplete;
}

// The file as a whole cannot be read, but its outer object may still have its shape: each listed
// member is read on its own, and the rest is passed over unread.
StoredGameData::LoadResult StoredGameData::LoadMembersOneByOne(std::string_view jsonContent) const {
  const auto members = Brenvik::SplitSaveFileMembers(jsonContent);
  if (!members) {
    NoDataFound();
    return LoadResult::NotJson;
  }
  Json readable = Json::object();
  for (const Brenvik::SaveFileMember& member : *members) {
    // Skipped before parsing, so a fault in an unlisted member is not reported.
    if (!Lists(member.name)) continue;
    try {
      readable[member.name] = engine::ParseJson(member.value, kSaveFileLabel);
    } catch (const engine::DataError& error) {
      // Should a name occur twice, the later member counts: an earlier value is dropped here so
      // that it is not applied in place of the unreadable one.
      readable.erase(member.name);
      ReportUnloadable(member.name, error);
    }
  }
  // The result is ignored because the outcome is Incomplete either way.
  ApplyMembers(readable);
  return LoadResult::Incomplete;
}

bool StoredGameData::Lists(const std::string& name) const {
  return std::any_of(_dataVariables.begin(), _dataVariables.end(),
                     [&](const engine::SharedAsset* asset) { return asset != nullptr && asset->Name() == name; });
}

bool StoredGameData::ApplyMembers(const Json& file) const {
  bool applied = true;
  for (engine::SharedAsset* asset : _dataVariables) {
    // A listed asset that the file lacks keeps its value and does not count as a failure.
    if (asset == nullptr || !file.contains(asset->Name())) continue;
    try {
      ApplyMember(*asset, file[asset->Name()]);
    } catch (const std::exception& error) {
      ReportUnloadable(asset->Name(), error);
      applied = false;
      continue;
    }
    // Handlers run inside the loop, so they can still see the old values of assets further down
    // the list. An asset that failed above notifies nobody.
    if (auto* number = dynamic_cast<IntVariable*>(asset); number != nullptr && number->onValueChanged.HasHandlers()) {
      number->onValueChanged.Invoke();
    }
  }
  return applied;
}
