#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

// Paths in data name an object of a template or scene by the names on the way down to it
// ("Body/Wheel"). Where siblings share a name a bare name would be a guess, so it is an error: the
// path picks one with its index among the siblings of that name, from 0 in their order
// ("Body/Wheel[2]"). A step ends in an index only when it ends in "[digits]".
class TreePath {
 public:
  struct Result {
    SceneObject* found = nullptr;
    // Why nothing was found when the path is wrong in a way worth saying (an ambiguous name, an
    // index past the end); empty when there is simply no such object.
    std::string problem;
  };

  // Follows `path` starting among `firstLevel` (the roots of a scene).
  static Result FindAmong(const std::vector<SceneObject*>& firstLevel, std::string_view path);
  // Follows `path` down from `start`'s children (inside a template or an instance).
  static Result FindBelow(const SceneObject& start, std::string_view path);
};

}  // namespace engine
