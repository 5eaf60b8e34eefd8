#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SharedAsset.h"
#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"

// The shared assets whose fields the save file keeps, and the file's text format: one compact JSON
// object with a member per asset, in list order, named after the asset; each member's value is a
// string holding the compact JSON of the asset's stored fields ({"val":3} for a variable).
class StoredGameData {
 public:
  // Applied and NoData leave nothing behind that a later save would lose; the others mean the file
  // holds something the game could not take in.
  enum class LoadResult {
    Applied,      // every listed member that the file has was taken in
    NoData,       // an empty object
    NotJson,      // not JSON text, or nested deeper than the JSON reader goes
    NotAnObject,  // JSON, but an array, a string, a number ...
    Incomplete,   // an object, but a member could not be read or applied
  };

  static void Describe(engine::TypeBuilder<StoredGameData>& type);

  // Logs an "Added data [" line per asset. Throws std::invalid_argument, before producing anything,
  // when two listed assets share a name.
  std::string Save() const;
  // Overwrites the listed assets from a file text without their change notifications, then
  // notifies the observers of int variables. A member that cannot be applied is reported and its
  // asset keeps its value; the others are applied. Members the list does not know are passed over,
  // even when their values cannot be read. A text without data logs "No data found. Data system
  // continues" and changes nothing. `problem`, when given, receives why the text as a whole could
  // not be read.
  LoadResult Load(std::string_view jsonContent, std::string* problem = nullptr) const;

  std::vector<engine::SharedAsset*> _dataVariables;

 private:
  LoadResult LoadMembersOneByOne(std::string_view jsonContent) const;
  bool Lists(const std::string& name) const;
  // Applies the members of `file` that the list names; false when one of them failed.
  bool ApplyMembers(const engine::Json& file) const;
};

// JSON string text with the save file's escaping: quotation mark and backslash escaped, \b \f \n \r
// \t, and \u with four lower-case hexadecimal digits for everything else outside 32..126.
std::string EscapedJsonString(std::string_view text);
