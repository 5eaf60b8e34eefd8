/*
 * Loads a data folder into shared assets, templates and scene prototypes, and clones a prototype
 * whenever a scene is built. ReadSources gathers the JSON; a Loader then works in stages: project
 * settings, creating the assets, reading their fields, templates, scenes. A template is built as
 * soon as something names it, so templates may refer to each other whatever their file order. The
 * loader's errors pass through Record, which ends the load at the first one unless all are wanted.
 * Assets are enabled in the order they were created and disabled in reverse.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>

#include "engine/assets/TreeBuilder.h"
#include "engine/core/Codec.h"
#include "engine/core/LogSink.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/TagsAndLayers.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Thrown to stop loading at the first error when not collecting them all.
struct StopLoading {};

// How many templates may be in the making at once (a template nesting or naming another that is
// not built yet): far beyond anything authored; past it every further level costs a copy of all
// the levels below.
constexpr std::size_t kMaxTemplateNesting = 32;

// Directory iteration has no fixed order, so the paths are sorted; this keeps the creation order
// of assets, and with it their enabling order, the same on every machine. A missing folder gives
// an empty list, not an error.
std::vector<fs::path> JsonFilesUnder(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.generic_string() < b.generic_string(); });
  return files;
}

// The file's path inside the data folder with forward slashes, as error messages show it:
// shared/items.json for data/shared/items.json under data.
std::string Label(const fs::path& root, const fs::path& file) { return fs::relative(file, root).generic_string(); }

}  // namespace

// One load: reads the documents in the documented order and records every error.
class AssetDatabase::Loader {
 public:
  Loader(AssetDatabase& database, Sources sources, AssetLoadOptions options, fs::path dataFolder, bool requireScenes)
      : database_(database),
        sources_(std::move(sources)),
        options_(options),
        dataFolder_(std::move(dataFolder)),
        requireScenes_(requireScenes) {}

  // The stages build on each other. Every asset exists before the first field is read, so an asset
  // may name one from a later file. When StopLoading ends the run early, what was already built
  // stays in the database. The errors are moved out, so a loader serves for one run.
  std::vector<DataError> Run() {
    try {
      ReadProject();
      for (const auto& [label, entries] : sources_.sharedFiles) CreateAssets(label, entries);
      for (const PendingAsset& pending : pendingAssets_) ReadAssetFields(pending);
      for (const auto& [name, source] : sources_.templates)
        Guard([&, &name = name] { BuildTemplate(name); }, source.first);
      BuildScenes();
    } catch (const StopLoading&) {
    }
    return std::move(errors_);
  }

 private:
  // The asset is owned by the database, and entry points into sources_.sharedFiles, so that list
  // must not change until the fields have been read.
  struct PendingAsset {
    SharedAsset* asset;
    const Json* entry;
    std::string label;
  };

  // Reading the settings of shared assets: names of assets and templates, no scene paths.
  class AssetContext final : public ReadContext {
   public:
    AssetContext(Loader& loader, const std::string& label, const std::string& assetName) : loader_(loader) {
      Location().file = label;
      Location().object = assetName;
    }
    Object* FindAsset(std::string_view name) override { return loader_.database_.FindAsset(name); }
    // A setting refers to a template without placing it in a tree, so it asks at level 1, which
    // adds no depth. The const_cast only fits the interface's return type; the codec casts back to
    // a const Template. An unavailable template becomes an error at the field that names it.
    Object* FindTemplate(std::string_view name) override {
      try {
        return const_cast<Template*>(loader_.GetTemplate(name, 1));
      } catch (const TemplateUnavailable& unavailable) {
        Fail(unavailable.what());
      }
    }
    Object* FindInTree(std::string_view) override { Fail("a shared asset cannot refer to objects of a scene"); }

   protected:
    // With only the first error wanted, Record throws from here, straight through the reading in
    // progress.
    void Collect(const DataError& error) override { loader_.Record(error); }

   private:
    Loader& loader_;
  };

  // Marks a template as in the making for as long as it is built.
  class TemplateInTheMaking {
   public:
    TemplateInTheMaking(Loader& loader, std::string name, int offset)
        : loader_(loader), offset_(loader.nestingOffset_) {
      loader_.building_.push_back(std::move(name));
      loader_.nestingOffset_ = offset;
    }
    // Runs when the build throws too; otherwise a failed template would stay in building_ and
    // later requests would take it for one that contains itself.
    ~TemplateInTheMaking() {
      loader_.building_.pop_back();
      loader_.nestingOffset_ = offset_;
    }
    TemplateInTheMaking(const TemplateInTheMaking&) = delete;
    TemplateInTheMaking& operator=(const TemplateInTheMaking&) = delete;

   private:
    Loader& loader_;
    int offset_;
  };

  // Runs one step and records its failure, so the caller can go on with the next. A DataError
  // keeps its own location, while other exceptions get just the file label. StopLoading does not
  // derive from std::exception, so it passes both handlers and reaches Run.
  template <class Step>
  void Guard(Step&& step, const std::string& label) {
    try {
      step();
    } catch (const DataError& error) {
      Record(error);
    } catch (const std::exception& error) {
      Record(DataError({label, "", "", ""}, error.what()));
    }
  }

  // Stores the error before throwing, so the one that stops the load is still returned.
  void Record(const DataError& error) {
    errors_.push_back(error);
    if (!options_.collectAllErrors) throw StopLoading{};
  }

  // Goes through the sections twice: first to collect tags and layers, then for the module
  // sections. One Guard holds the whole step, so an exception in one section skips those after it.
  void ReadProject() {
    Guard(
        [&] {
          AssetContext context(*this, "project.json", "");
          const Json& project = sources_.project;
          if (!project.is_object()) context.Fail("the project settings must be an object");
          std::vector<std::string> tags;
          std::vector<std::pair<int, std::string>> layers;
          for (const auto& [key, section] : project.items()) {
            const FieldScope scope(context, key);
            if (key == "tags") {
              Codec<std::vector<std::string>>::Read(tags, section, context);
            } else if (key == "layers") {
              if (!section.is_object()) context.Fail("layers map indices to names: {\"8\": \"Player\"}");
              for (const auto& [index, name] : section.items()) {
                // Leaves one or two digits for std::stoi, which then can neither throw nor
                // overflow: "8" passes, while "", "-1" and "100" fail here.
                if (!name.is_string() || index.empty() || index.size() > 2 ||
                    !std::all_of(index.begin(), index.end(), ::isdigit)) {
                  context.Fail("layers map indices 0..31 to names: {\"8\": \"Player\"}");
                }
                layers.emplace_back(std::stoi(index), name.get<std::string>());
              }
            }
          }
          // Called once with both tables, and with empty ones when the settings name no tags or
          // layers.
          if (const auto problem = TagsAndLayers::Instance().Configure(tags, layers)) context.Fail(*problem);
          // Module sections come after the tables, so they may name tags and layers.
          for (const auto& [key, section] : project.items()) {
            if (key == "tags" || key == "layers") continue;
            const FieldScope scope(context, key);
            // An unknown key is an error, so a misspelt section name does not go unnoticed.
            const auto* reader = DataSections::FindProjectSection(key);
            if (reader == nullptr) context.Fail("the project settings have no section \"" + key + "\"");
            (*reader)(section, context);
          }
        },
        "project.json");
  }

  // The outer Guard covers the file, the inner one a single entry: a bad entry is recorded and the
  // entries after it are still created.
  void CreateAssets(const std::string& label, const Json& entries) {
    Guard(
        [&] {
          AssetContext context(*this, label, "");
          if (!entries.is_array()) context.Fail("a shared asset file holds a list of assets");
          for (const Json& entry : entries) Guard([&] { CreateAsset(label, entry); }, label);
        },
        label);
  }

  // Makes an asset with only its name set and queues its fields for ReadAssetFields. All checks
  // come before the asset is registered, so a rejected entry leaves nothing in the database.
  void CreateAsset(const std::string& label, const Json& entry) {
    AssetContext context(*this, label, "");
    if (!entry.is_object()) context.Fail("expected an asset entry (an object), got " + DescribeJsonType(entry));
    // The order of the tests matters: a const Json may not be indexed with a key it lacks, and get
    // throws on a value that is not a string.
    if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty()) {
      context.Fail("an asset needs a \"name\"");
    }
    const std::string name = entry["name"].get<std::string>();
    // From here on, errors name the asset as well as the file.
    context.Location().object = name;
    if (!entry.contains("type") || !entry["type"].is_string()) context.Fail("an asset needs a \"type\"");
    const std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    const TypeInfo* assetBase = TypeRegistry::Instance().Find(typeid(SharedAsset));
    if (type == nullptr) context.Fail("there is no asset type \"" + typeName + "\"");
    if (assetBase == nullptr || !type->IsA(*assetBase) || !type->CanCreate()) {
      context.Fail("\"" + typeName + "\" is not a shared asset type that data can create");
    }
    if (database_.assetsByName_.contains(name)) context.Fail("two shared assets are named \"" + name + "\"");
    std::unique_ptr<Object> created = type->Create();
    // The IsA check above makes this cast valid. Ownership passes from created to assets_; order_
    // and assetsByName_ hold plain pointers to the same object.
    auto* asset = static_cast<SharedAsset*>(created.release());
    asset->SetName(name);
    database_.assets_.emplace_back(asset);
    database_.order_.push_back(asset);
    database_.assetsByName_.emplace(name, asset);
    pendingAssets_.push_back({asset, &entry, label});
  }

  void ReadAssetFields(const PendingAsset& pending) {
    Guard(
        [&] {
          AssetContext context(*this, pending.label, pending.asset->Name());
          // CreateAsset has already dealt with the two keys listed here.
          ReadObjectFields(*pending.asset, *pending.entry, context, {"name", "type"});
          // Checks across settings would only repeat what is wrong with them.
          if (context.ReportedErrors() == 0) pending.asset->OnLoaded(context, dataFolder_);
        },
        pending.label);
  }

  // Builds a template unless something already did; its errors are recorded as it is built.
  void BuildTemplate(const std::string& name) {
    try {
      GetTemplate(name, 1);
    } catch (const TemplateUnavailable&) {
    }
  }

  // The callbacks hold this loader, so a builder must not outlive it. The second one leads back
  // into GetTemplate, which is how building one template sets off the building of those it names.
  TreeBuilder MakeTreeBuilder(const std::string& label) {
    return TreeBuilder(
        label, [this](std::string_view asset) -> Object* { return database_.FindAsset(asset); },
        [this](std::string_view other, int nestedAt) { return GetTemplate(other, nestedAt); });
  }

  // Records what went wrong while `build` ran on `builder`, whatever it threw.
  template <class Build>
  void BuildTree(TreeBuilder& builder, Build&& build) {
    // A StopLoading from a template built along the way is no std::exception, so the handler here
    // does not turn it into a problem of this tree.
    try {
      ReadPart(builder, build);
    } catch (const std::exception& error) {
      builder.ReportProblem(error.what());
    }
    // Copied over once the build has ended; when only the first error is wanted, Record throws on
    // the first pass.
    for (const DataError& error : builder.Errors()) Record(error);
  }

  // Returns the template of that name, building it on first use, or null if no source has the
  // name. Throws TemplateUnavailable if it failed before, contains itself, nests too deep or fails
  // now. The database owns the result, so later requests get the same pointer.
  const Template* GetTemplate(std::string_view name, int nestedAt) {
    if (const Template* built = database_.FindTemplate(name)) return built;
    const auto source = sources_.templates.find(std::string(name));
    if (source == sources_.templates.end()) return nullptr;
    const std::string key(name);
    // A broken template is not built again, so its errors are recorded once however many places
    // name it.
    if (failed_.contains(key)) throw TemplateUnavailable("the template \"" + key + "\" has errors");
    // If a names b and b names a, building_ holds a and b when a is requested again, and the
    // search finds it.
    if (std::find(building_.begin(), building_.end(), key) != building_.end()) {
      throw TemplateUnavailable("the template \"" + key + "\" contains itself");
    }
    // With 32 templates open, the next one is refused. It is not put in failed_, because the fault
    // lies in the chain that led here and not in the template itself.
    if (building_.size() >= kMaxTemplateNesting) {
      throw TemplateUnavailable("templates nest more than " + std::to_string(kMaxTemplateNesting) +
                                " deep: " + NestingChain(key));
    }
    // Where the copy's root lands in the outermost tree being built: past the cap that tree is
    // too deep anyway, and building on would only stack deeper.
    const int offset = nestingOffset_ + nestedAt - 1;
    // From offset 0, a template named at level 3 lands at 0 + 3 - 1 = 2, and one named at level 2
    // inside it at 2 + 2 - 1 = 3. Level 1 leaves the offset unchanged.
    if (offset >= TreeBuilder::kMaxDepth) {
      throw TemplateUnavailable("objects nest more than " + std::to_string(TreeBuilder::kMaxDepth) +
                                " levels deep with the template \"" + key + "\"");
    }
    std::unique_ptr<SceneObject> root;
    {
      // Lives only in this block, so the name is off the list again before the finished template
      // is stored.
      const TemplateInTheMaking making(*this, key, offset);
      TreeBuilder builder = MakeTreeBuilder(source->second.first);
      // Nested templates record into the same list during the build, so a new error in one of them
      // also fails the template that contains it.
      const std::size_t before = errors_.size();
      BuildTree(builder, [&] { root = builder.BuildOne(source->second.second); });
      if (errors_.size() != before || root == nullptr) {
        failed_.insert(key);
        throw TemplateUnavailable("the template \"" + key + "\" has errors");
      }
    }
    // The template takes over the finished tree; nothing is stored for a build that failed.
    auto added = std::make_unique<Template>(key, std::move(root));
    const Template* result = added.get();
    database_.templates_.emplace(key, std::move(added));
    return result;
  }

  // With a and b in the making and c requested, this gives "a -> b -> c".
  std::string NestingChain(const std::string& next) const {
    std::string chain;
    for (const std::string& name : building_) chain += name + " -> ";
    return chain + next;
  }

  // A scene's place in the list becomes its build index. The single Guard covers the whole list,
  // so an entry that is not a string ends it, while errors inside a scene are recorded by
  // BuildScene and the next scene follows.
  void BuildScenes() {
    Guard(
        [&] {
          AssetContext context(*this, "scenes.json", "");
          if (!sources_.sceneList.is_array()) context.Fail("the scene list is a list of scene names");
          // Only a load from a folder insists on a scene; sources handed over directly may have
          // none.
          if (requireScenes_ && sources_.sceneList.empty()) {
            context.Fail("the scene list is missing or empty: the game starts with its first scene");
          }
          for (const Json& name : sources_.sceneList) {
            if (!name.is_string()) context.Fail("the scene list is a list of scene names");
            BuildScene(name.get<std::string>());
          }
        },
        "scenes.json");
  }

  // Adds one prototype per listed name, an empty one if its file is missing. The source is not
  // used up, so a name listed twice gives two prototypes with their own indices.
  void BuildScene(const std::string& name) {
    ScenePrototype prototype;
    prototype.name = name;
    const auto source = sources_.scenes.find(name);
    if (source == sources_.scenes.end()) {
      Record(DataError({"scenes.json", name, "", ""}, "the scene is listed but scenes/" + name + ".json is missing"));
    } else {
      const Json& document = source->second.second;
      TreeBuilder builder = MakeTreeBuilder(source->second.first);
      BuildTree(builder, [&] {
        if (!document.is_object()) builder.Fail("a scene is an object with \"objects\"");
        for (const auto& [key, section] : document.items()) {
          if (key == "objects") continue;
          ReadPart(builder, [&, &key = key, &section = section] {
            const auto* reader = DataSections::FindSceneSection(key);
            const FieldScope scope(builder, key);
            if (reader == nullptr) builder.Fail("a scene has no section \"" + key + "\"");
            // The settings are only parsed here. They are kept beside their reader, because
            // AssetDatabase::BuildScene applies them each time the scene is built.
            prototype.settings.emplace_back(reader, reader->read(section, builder));
          });
        }
        // Objects are built after the other sections, wherever they stand in the file. A scene
        // without "objects" has no roots.
        prototype.roots = builder.BuildMany(document.contains("objects") ? document["objects"] : Json::array());
      });
    }
    // A broken scene keeps its place in the list, so later build indices stay right.
    database_.scenes_.push_back(std::move(prototype));
  }

  AssetDatabase& database_;
  // Must stay unchanged for the whole run: pendingAssets_ points into it, and templates are built
  // from it on demand.
  Sources sources_;
  AssetLoadOptions options_;
  fs::path dataFolder_;
  bool requireScenes_;
  std::vector<DataError> errors_;
  std::vector<PendingAsset> pendingAssets_;
  // The templates in the making, outermost first, and where the innermost one's copy lands in the
  // outermost tree (levels above its root).
  std::vector<std::string> building_;
  int nestingOffset_ = 0;
  // Names of templates whose build recorded errors or gave no root.
  std::set<std::string, std::less<>> failed_;
};

AssetDatabase::AssetDatabase() = default;

// Scenes and templates go first, since their objects may refer to shared assets. The lists of
// plain pointers are emptied before assets_ destroys what they point to.
AssetDatabase::~AssetDatabase() {
  DisableAssets();
  scenes_.clear();
  templates_.clear();
  // Assets may hold pointers to one another; none is used once they are all disabled.
  order_.clear();
  assetsByName_.clear();
  assets_.clear();
}

// Errors from reading the files come before those from building. When only the first error is
// wanted, a file that cannot be read ends the load before anything is built; otherwise loading
// goes on with the files that could be read.
std::vector<DataError> AssetDatabase::Load(const fs::path& root, AssetLoadOptions options) {
  std::vector<DataError> errors;
  root_ = root;
  Sources sources = ReadSources(root, errors);
  if (!errors.empty() && !options.collectAllErrors) return errors;
  std::vector<DataError> loadErrors = Loader(*this, std::move(sources), options, root, true).Run();
  errors.insert(errors.end(), loadErrors.begin(), loadErrors.end());
  return errors;
}

// There is no folder here, so OnLoaded gets an empty path.
std::vector<DataError> AssetDatabase::Load(Sources sources, AssetLoadOptions options) {
  return Loader(*this, std::move(sources), options, {}, false).Run();
}

// Only reads and sorts the documents into their groups; what they contain is checked by the
// Loader. A file that fails is recorded and left out, and reading goes on.
AssetDatabase::Sources AssetDatabase::ReadSources(const fs::path& root, std::vector<DataError>& errors) {
  Sources sources;
  if (!fs::is_directory(root)) {
    errors.emplace_back(DataLocation{root.string(), "", "", ""}, "the data folder does not exist");
    return sources;
  }
  // Returns whether the file was read, so callers store only documents that parsed.
  const auto read = [&](const fs::path& file, Json& into) {
    try {
      into = ReadJsonFile(file, Label(root, file));
      return true;
    } catch (const DataError& error) {
      errors.push_back(error);
      return false;
    }
  };
  // The file is optional: without it the settings keep their initial value.
  if (fs::exists(root / "project.json")) read(root / "project.json", sources.project);
  for (const fs::path& file : JsonFilesUnder(root / "shared")) {
    Json entries;
    if (read(file, entries)) sources.sharedFiles.emplace_back(Label(root, file), std::move(entries));
  }
  for (const fs::path& file : JsonFilesUnder(root / "templates")) {
    const std::string name = file.stem().string();
    if (const auto clash = sources.templates.find(name); clash != sources.templates.end()) {
      errors.emplace_back(DataLocation{Label(root, file), "", "", ""},
                          "a template named \"" + name + "\" is already in " + clash->second.first);
      continue;
    }
    Json node;
    if (read(file, node)) sources.templates.emplace(name, std::make_pair(Label(root, file), std::move(node)));
  }
  // A missing list is no error at this point; BuildScenes reports an empty one.
  if (fs::exists(root / "scenes.json")) read(root / "scenes.json", sources.sceneList);
  for (const fs::path& file : JsonFilesUnder(root / "scenes")) {
    Json document;
    if (read(file, document)) {
      sources.scenes.emplace(file.stem().string(), std::make_pair(Label(root, file), std::move(document)));
    }
  }
  return sources;
}

// The flag is set before the loop, so a call made from within an OnEnable returns at once. An
// asset that throws is logged and still counts as enabled, so it gets its OnDisable later.
void AssetDatabase::EnableAssets() {
  if (enabled_) return;
  enabled_ = true;
  for (SharedAsset* asset : order_) {
    asset->enabled_ = true;
    try {
      asset->OnEnable();
    } catch (const std::exception& error) {
      LogSink::Error("Enabling the shared asset \"" + asset->Name() + "\" failed: " + error.what());
    }
  }
}

// Goes in reverse, so an asset is disabled before those created ahead of it. World's destructor
// and this class's destructor both call it; the flag makes the second call do nothing.
void AssetDatabase::DisableAssets() {
  if (!enabled_) return;
  enabled_ = false;
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    (*it)->enabled_ = false;
    try {
      (*it)->OnDisable();
    } catch (const std::exception& error) {
      LogSink::Error("Disabling the shared asset \"" + (*it)->Name() + "\" failed: " + error.what());
    }
  }
}

SharedAsset* AssetDatabase::FindAsset(std::string_view name) const {
  const auto found = assetsByName_.find(name);
  return found != assetsByName_.end() ? found->second : nullptr;
}

const Template* AssetDatabase::FindTemplate(std::string_view name) const {
  const auto found = templates_.find(name);
  return found != templates_.end() ? found->second.get() : nullptr;
}

// A negative index turns into a huge unsigned one, so at() throws std::out_of_range for it as
// well.
const std::string& AssetDatabase::SceneName(int buildIndex) const {
  return scenes_.at(static_cast<std::size_t>(buildIndex)).name;
}

// Clones the prototype's roots and leaves the prototype as it is, so the same scene can be built
// again from its authored state.
BuiltScene AssetDatabase::BuildScene(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    throw std::out_of_range("there is no scene " + std::to_string(buildIndex) + " in the scene list (it has " +
                            std::to_string(SceneCount()) + ")");
  }
  const ScenePrototype& prototype = scenes_[static_cast<std::size_t>(buildIndex)];
  std::vector<const SceneObject*> originals;
  for (const auto& root : prototype.roots) originals.push_back(root.get());
  BuiltScene built{prototype.name, ObjectCloner().CloneAll(originals)};
  // Applied after the cloning, so a scene that fails to clone leaves the current settings
  // untouched.
  for (const auto& [section, settings] : prototype.settings) section->apply(settings);
  return built;
}

}  // namespace engine
