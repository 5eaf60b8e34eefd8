#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/ReadContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Template;

// Thrown by a template lookup when the template exists but cannot be used (it has errors, it
// contains itself, templates nest too deep); the builder reports it where the template is
// referred to.
class TemplateUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds detached trees of scene objects from the node format of templates and scenes (see
// docs/data-format.md): first every object and component, then every setting, so that settings
// may refer to any object of the tree by path.
//
// Every error is collected and building goes on past it (a broken component is left out, a
// broken node with everything under it), so that one pass finds all of a file's errors; a tree
// built with errors is not to be used.
class TreeBuilder final : public ReadContext {
 public:
  // How many levels of objects a tree may have, nested template instances included: far beyond
  // anything authored, well short of what would exhaust the stack of code walking the tree.
  static constexpr int kMaxDepth = 128;

  using AssetLookup = std::function<Object*(std::string_view name)>;
  // Returns the template (building it if needed), nullptr for an unknown name; may throw
  // TemplateUnavailable. `nestedAt` is the level its copy's root takes in this tree (1 for a
  // template a field names: it is not placed in the tree).
  using TemplateLookup = std::function<const Template*(std::string_view name, int nestedAt)>;

  TreeBuilder(std::string fileLabel, AssetLookup assets, TemplateLookup templates);

  // A template: one root node; nullptr when the root itself cannot be built.
  std::unique_ptr<SceneObject> BuildOne(const Json& node);
  // A scene: a list of root nodes.
  std::vector<std::unique_ptr<SceneObject>> BuildMany(const Json& nodes);
  // The errors found so far, in the order they were found.
  const std::vector<DataError>& Errors() const { return errors_; }

  Object* FindAsset(std::string_view name) override;
  Object* FindTemplate(std::string_view name) override;
  Object* FindInTree(std::string_view path) override;

 protected:
  void Collect(const DataError& error) override { errors_.push_back(error); }

 private:
  struct PendingFields {
    Component* component;
    const Json* members;
  };

  // `depth` counts the levels down to this node (a root is at 1).
  std::unique_ptr<SceneObject> BuildNode(const Json& node, const std::string& parentPath, int depth);
  std::unique_ptr<SceneObject> BuildPlainNode(const Json& node, const std::string& path, int depth);
  std::unique_ptr<SceneObject> BuildInstanceNode(const Json& node, const std::string& path, int depth);
  void ApplyObjectSettings(SceneObject& object, const Json& node);
  void ApplyTransform(Transform& transform, const Json& settings);
  // Reads each entry of a "components" list: `target` gives the component it sets up.
  template <class Target>
  void ForEachComponentEntry(const Json& entries, Target&& target);
  void AddComponents(SceneObject& object, const Json& entries);
  void OverrideComponents(SceneObject& object, const Json& entries);
  void ApplyOverrides(SceneObject& instance, const Json& overrides);
  void ApplyOverride(SceneObject& instance, const std::string& relative, const Json& changes);
  void AddChildren(SceneObject& object, const Json& children, const std::string& path, int depth);
  void ReadPendingFields();
  // Reads settings[key] into `value` when the key is there.
  template <class T>
  bool ReadSetting(const Json& settings, const char* key, T& value);
  const Template* LookUpTemplate(std::string_view name, int nestedAt);
  SceneObject* FindObject(std::string_view path);
  void At(const std::string& objectPath, const std::string& component = {});

  AssetLookup assets_;
  TemplateLookup templates_;
  std::vector<SceneObject*> roots_;
  bool singleRoot_ = false;
  std::vector<PendingFields> pending_;
  std::vector<DataError> errors_;
};

}  // namespace engine
