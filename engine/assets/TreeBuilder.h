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

// Thrown by a template lookup when the template exists but cannot be used (it has errors, or it
// contains itself); the builder reports it where the template is referred to.
class TemplateUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds detached trees of scene objects from the node format of templates and scenes (see
// docs/data-format.md): first every object and component, then every setting, so that settings
// may refer to any object of the tree by path.
class TreeBuilder final : public ReadContext {
 public:
  using AssetLookup = std::function<Object*(std::string_view name)>;
  // Returns the template (building it if needed), nullptr for an unknown name; may throw
  // TemplateUnavailable.
  using TemplateLookup = std::function<const Template*(std::string_view name)>;

  TreeBuilder(std::string fileLabel, AssetLookup assets, TemplateLookup templates);

  // A template: one root node.
  std::unique_ptr<SceneObject> BuildOne(const Json& node);
  // A scene: a list of root nodes.
  std::vector<std::unique_ptr<SceneObject>> BuildMany(const Json& nodes);

  Object* FindAsset(std::string_view name) override;
  Object* FindTemplate(std::string_view name) override;
  Object* FindInTree(std::string_view path) override;

 private:
  struct PendingFields {
    Component* component;
    const Json* members;
  };

  std::unique_ptr<SceneObject> BuildNode(const Json& node, const std::string& parentPath);
  std::unique_ptr<SceneObject> BuildPlainNode(const Json& node, const std::string& path);
  std::unique_ptr<SceneObject> BuildInstanceNode(const Json& node, const std::string& path);
  void ApplyObjectSettings(SceneObject& object, const Json& node);
  void ApplyTransform(Transform& transform, const Json& settings);
  // Reads each entry of a "components" list: `target` gives the component it sets up.
  template <class Target>
  void ForEachComponentEntry(const Json& entries, Target&& target);
  void AddComponents(SceneObject& object, const Json& entries);
  void OverrideComponents(SceneObject& object, const Json& entries);
  void ApplyOverrides(SceneObject& instance, const Json& overrides);
  void AddChildren(SceneObject& object, const Json& children, const std::string& path);
  void ReadPendingFields();
  // Reads settings[key] into `value` when the key is there.
  template <class T>
  bool ReadSetting(const Json& settings, const char* key, T& value);
  const Template* LookUpTemplate(std::string_view name);
  SceneObject* FindObject(std::string_view path) const;
  void At(const std::string& objectPath, const std::string& component = {});

  AssetLookup assets_;
  TemplateLookup templates_;
  std::vector<SceneObject*> roots_;
  bool singleRoot_ = false;
  std::vector<PendingFields> pending_;
};

}  // namespace engine
