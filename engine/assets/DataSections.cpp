/*
 * Holds the project and scene section handlers in two maps keyed by name. The Add functions fill
 * them; the Find functions search them and give null for an unknown name.
 */
#include "engine/assets/DataSections.h"

#include <map>

namespace engine {
namespace {

// Built on first use, so a registration made from another file's static initializer finds a ready
// map.
std::map<std::string, DataSections::ProjectReader, std::less<>>& ProjectSections() {
  static std::map<std::string, DataSections::ProjectReader, std::less<>> sections;
  return sections;
}

std::map<std::string, DataSections::SceneSection, std::less<>>& SceneSections() {
  static std::map<std::string, DataSections::SceneSection, std::less<>> sections;
  return sections;
}

}  // namespace

void DataSections::AddProjectSection(std::string name, ProjectReader reader) {
  ProjectSections()[std::move(name)] = std::move(reader);
}

void DataSections::AddSceneSection(std::string name, SceneReader reader, SceneApplier apply) {
  SceneSections()[std::move(name)] = {std::move(reader), std::move(apply)};
}

const DataSections::ProjectReader* DataSections::FindProjectSection(std::string_view name) {
  const auto found = ProjectSections().find(name);
  return found != ProjectSections().end() ? &found->second : nullptr;
}

// The pointer stays valid while more sections register, since map nodes do not move; adding the
// same name again overwrites what it points to.
const DataSections::SceneSection* DataSections::FindSceneSection(std::string_view name) {
  const auto found = SceneSections().find(name);
  return found != SceneSections().end() ? &found->second : nullptr;
}

}  // namespace engine
