#pragma once

#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/DataSections.h"
#include "engine/assets/SharedAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/DataError.h"
#include "engine/core/Json.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

struct AssetLoadOptions {
  // Keep going after an error to report every one (--validate); otherwise stop at the first.
  bool collectAllErrors = false;
};

// The game's data, loaded once: project settings, shared assets, templates and scenes.
//
// Load order (docs/data-format.md): project.json; every file under shared/ in path order, each
// one's entries in file order (all assets are created before any setting is read, so assets may
// refer to each other freely); templates/ (each built when first referred to, the rest by name);
// scenes.json and the scenes it lists. EnableAssets then enables the shared assets in that same
// order, before any scene component is created.
class AssetDatabase {
 public:
  // The data as documents, keyed by the file label used in error messages (tests build these
  // from strings; Load(root) reads them from disk).
  struct Sources {
    Json project = Json::object();
    std::vector<std::pair<std::string, Json>> sharedFiles;  // label, array of asset entries
    std::map<std::string, std::pair<std::string, Json>> templates;  // name → label, root node
    Json sceneList = Json::array();  // scene names by build index
    std::map<std::string, std::pair<std::string, Json>> scenes;  // name → label, scene document
  };

  AssetDatabase();
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  // Returns the errors found; the database is usable only when there are none. A data folder is
  // the whole game, so it must list at least one scene; documents given by tests need not.
  std::vector<DataError> Load(const std::filesystem::path& root, AssetLoadOptions options = {});
  std::vector<DataError> Load(Sources sources, AssetLoadOptions options = {});
  // Reads the documents under `root` without building anything; a file that cannot be read or
  // parsed is left out and its error added to `errors`.
  static Sources ReadSources(const std::filesystem::path& root, std::vector<DataError>& errors);
  // The folder the data was read from (empty for data given as documents); files that data
  // names, such as PNG textures, are relative to it.
  const std::filesystem::path& Root() const { return root_; }

  void EnableAssets();
  void DisableAssets();

  SharedAsset* FindAsset(std::string_view name) const;
  template <class T>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(FindAsset(name));
  }
  const Template* FindTemplate(std::string_view name) const;
  // Shared assets in load order.
  const std::vector<SharedAsset*>& Assets() const { return order_; }

  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  const std::string& SceneName(int buildIndex) const;
  // A fresh copy of a scene's objects; throws std::out_of_range for an unknown build index.
  BuiltScene BuildScene(int buildIndex) const;

 private:
  class Loader;
  struct ScenePrototype {
    std::string name;
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<std::pair<const DataSections::SceneSection*, std::any>> settings;
  };

  std::vector<std::unique_ptr<SharedAsset>> assets_;
  std::vector<SharedAsset*> order_;
  std::map<std::string, SharedAsset*, std::less<>> assetsByName_;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
  std::vector<ScenePrototype> scenes_;
  std::filesystem::path root_;
  bool enabled_ = false;
};

}  // namespace engine
