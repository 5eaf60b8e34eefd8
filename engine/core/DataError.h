#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Where in the game's data something went wrong: the file, the object (a path inside the
// template or scene, or a shared asset's name), the component and the field. Parts may be empty.
struct DataLocation {
  std::string file;
  std::string object;
  std::string component;
  std::string field;

  std::string Describe() const;
};

// A fault in the game's data: a malformed file, an unknown type or field, a value of the wrong
// type, a reference to nothing. The message names the place.
class DataError : public std::runtime_error {
 public:
  DataError(DataLocation where, const std::string& problem);

  const DataLocation& Where() const { return where_; }
  const std::string& Problem() const { return problem_; }

 private:
  DataLocation where_;
  std::string problem_;
};

}  // namespace engine
