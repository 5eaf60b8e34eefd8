/*
 * Turns a place in the data into readable text and puts it before the problem in the exception
 * message.
 */
#include "engine/core/DataError.h"

namespace engine {

std::string DataLocation::Describe() const {
  std::string text = file.empty() ? "<data>" : file;
  if (!object.empty()) text += ": object \"" + object + "\"";
  if (!component.empty()) text += ", component " + component;
  if (!field.empty()) text += ", field \"" + field + "\"";
  return text;
}

// The base is initialised before where_, so Describe reads `where` before it is moved from.
DataError::DataError(DataLocation where, const std::string& problem)
    : std::runtime_error(where.Describe() + ": " + problem), where_(std::move(where)), problem_(problem) {}

}  // namespace engine
