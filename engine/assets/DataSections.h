#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/ReadContext.h"

namespace engine {

// Engine modules that own settings in the project file ("physics": the collision matrix, ...)
// or in a scene file ("render": sky and fog, ...) register a section here. Sections are read
// while the data loads, so --validate reports their errors like any other.
class DataSections {
 public:
  // Reads the project-wide section and applies it at once.
  using ProjectReader = std::function<void(const Json& section, ReadContext& context)>;
  // Reads a scene's section at load time; `apply` runs with the result whenever the scene loads.
  using SceneReader = std::function<std::any(const Json& section, ReadContext& context)>;
  using SceneApplier = std::function<void(const std::any& settings)>;

  static void AddProjectSection(std::string name, ProjectReader reader);
  static void AddSceneSection(std::string name, SceneReader reader, SceneApplier apply);

  static const ProjectReader* FindProjectSection(std::string_view name);
  struct SceneSection {
    SceneReader read;
    SceneApplier apply;
  };
  static const SceneSection* FindSceneSection(std::string_view name);
};

}  // namespace engine
