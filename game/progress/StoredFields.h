#pragma once

#include <string>
#include <vector>

namespace Brenvik {

// A stored asset that keeps only some of its fields in the save file: the rest is authored data,
// which a save from an older version of the game must not overwrite.
class StoredFields {
 public:
  virtual ~StoredFields() = default;
  virtual std::vector<std::string> FieldsToStore() const = 0;
};

}  // namespace Brenvik
