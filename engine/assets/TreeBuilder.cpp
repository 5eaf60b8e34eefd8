/*
 * Builds scene object trees from JSON in two passes. The first creates objects, template copies
 * and components, and queues each component with its JSON entry. The second, ReadPendingFields,
 * reads the component settings once the tree stands, so a path may name an object that comes later
 * in the data. BuildOne and BuildMany set singleRoot_ and roots_, which decide how such paths
 * resolve. Errors are placed by Location(), so At must run before each part. The JSON must outlive
 * the build, because the queue points into it.
 */
#include "engine/assets/TreeBuilder.h"

#include <algorithm>
#include <initializer_list>

#include "engine/assets/Template.h"
#include "engine/assets/TreePath.h"
#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/TagsAndLayers.h"

namespace engine {
namespace {

// Fails when `node` is not an object; reports each member it should not have.
void CheckKeys(const Json& node, std::initializer_list<std::string_view> allowed, ReadContext& context,
               const char* what) {
  if (!node.is_object()) context.Fail(std::string("expected ") + what + " (an object), got " + DescribeJsonType(node));
  for (const auto& [key, value] : node.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      context.ReportProblem(std::string(what) + " has no member \"" + key + "\"");
    }
  }
}

std::string TooDeep() {
  return "objects nest more than " + std::to_string(TreeBuilder::kMaxDepth) + " levels deep here";
}

// Top-level nodes pass an empty parent: "" and "Canvas" give "Canvas", then "Canvas" and "Home"
// give "Canvas/Home".
std::string ChildPath(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() ? name : parentPath + "/" + name;
}

// The returned reference points into `node`, so it is good only as long as that JSON is.
const std::string& RequireString(const Json& node, const char* key, ReadContext& context) {
  if (!node.contains(key) || !node[key].is_string()) context.Fail(std::string("needs a \"") + key + "\" string");
  return node[key].get_ref<const std::string&>();
}

// Separates an unknown name from a registered type that cannot be added, such as a shared asset
// class or a component that cannot be created.
const TypeInfo& ComponentType(const std::string& name, ReadContext& context) {
  const TypeInfo* type = TypeRegistry::Instance().Find(name);
  const TypeInfo* componentBase = TypeRegistry::Instance().Find(typeid(Component));
  if (type == nullptr) context.Fail("there is no component type \"" + name + "\"");
  if (componentBase == nullptr || !type->IsA(*componentBase) || !type->CanCreate()) {
    context.Fail("\"" + name + "\" is not a component type that data can add");
  }
  return *type;
}

}  // namespace

TreeBuilder::TreeBuilder(std::string fileLabel, AssetLookup assets, TemplateLookup templates)
    : assets_(std::move(assets)), templates_(std::move(templates)) {
  // Set once for the whole build: At changes the object, component and field but leaves the file
  // label alone.
  Location().file = std::move(fileLabel);
}

// Null means the root itself could not be built. Problems deeper in the tree are reported and the
// tree is still returned.
std::unique_ptr<SceneObject> TreeBuilder::BuildOne(const Json& node) {
  singleRoot_ = true;
  std::unique_ptr<SceneObject> root;
  ReadPart(*this, [&] { root = BuildNode(node, "", 1); });
  if (root == nullptr) return nullptr;
  // Must come before the pending fields are read, since FindObject finds nothing while roots_ is
  // empty.
  roots_ = {root.get()};
  ReadPendingFields();
  return root;
}

std::vector<std::unique_ptr<SceneObject>> TreeBuilder::BuildMany(const Json& nodes) {
  singleRoot_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots;
  if (!nodes.is_array()) {
    ReportProblem("\"objects\" must be a list of objects");
    return roots;
  }
  for (const Json& node : nodes) {
    ReadPart(*this, [&] {
      // BuildNode finishes before anything is appended, so a node that fails adds to neither list
      // and the two stay in step.
      roots.push_back(BuildNode(node, "", 1));
      roots_.push_back(roots.back().get());
    });
  }
  ReadPendingFields();
  return roots;
}

Object* TreeBuilder::FindAsset(std::string_view name) { return assets_(name); }

// A setting only refers to the template and puts none of its objects here, so the lookup gets
// level 1, not the level of the object that holds the setting.
Object* TreeBuilder::FindTemplate(std::string_view name) { return const_cast<Template*>(LookUpTemplate(name, 1)); }

const Template* TreeBuilder::LookUpTemplate(std::string_view name, int nestedAt) {
  try {
    // An unavailable template becomes a failure at the current location, so the error points to
    // the node or setting that asked for it.
    return templates_(name, nestedAt);
  } catch (const TemplateUnavailable& unavailable) {
    Fail(unavailable.what());
  }
}

// Takes "path" or "path:Type". For "Canvas/Home:HomeScreen" the colon is at 11, so "Canvas/Home"
// is found first and then its first component that is a HomeScreen; a base class name matches too.
// An unregistered type name fails, while a missing object or component gives null for the caller
// to judge.
Object* TreeBuilder::FindInTree(std::string_view path) {
  const auto colon = path.find(':');
  SceneObject* object = FindObject(path.substr(0, colon));
  if (object == nullptr || colon == std::string_view::npos) return object;
  const std::string_view typeName = path.substr(colon + 1);
  if (typeName == "Transform") return &object->GetTransform();
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (type == nullptr) Fail("there is no component type \"" + std::string(typeName) + "\"");
  for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
    Component& component = object->ComponentAt(i);
    const TypeInfo* actual = TypeRegistry::Instance().Of(component);
    if (actual != nullptr && actual->IsA(*type)) return &component;
  }
  return nullptr;
}

SceneObject* TreeBuilder::FindObject(std::string_view path) {
  if (roots_.empty()) return nullptr;
  // A template's paths start below its root ("." is the root); a scene's start with a root's name.
  if (singleRoot_ && path == ".") return roots_.front();
  const TreePath::Result result =
      singleRoot_ ? TreePath::FindBelow(*roots_.front(), path) : TreePath::FindAmong(roots_, path);
  if (!result.problem.empty()) Fail(result.problem);
  return result.found;
}

// The result tells whether the key was present. Callers apply the value only then, so an override
// that leaves a setting out keeps what the template had.
template <class T>
bool TreeBuilder::ReadSetting(const Json& settings, const char* key, T& value) {
  if (!settings.contains(key)) return false;
  const FieldScope scope(*this, key);
  Codec<T>::Read(value, settings[key], *this);
  return true;
}

// Clears the field as well, so an error raised before the next FieldScope does not carry an old
// field name.
void TreeBuilder::At(const std::string& objectPath, const std::string& component) {
  Location().object = objectPath;
  Location().component = component;
  Location().field.clear();
}

std::unique_ptr<SceneObject> TreeBuilder::BuildNode(const Json& node, const std::string& parentPath, int depth) {
  if (!node.is_object()) {
    At(parentPath);
    Fail("expected an object node, got " + DescribeJsonType(node));
  }
  if (node.contains("template")) {
    // An unnamed instance is located by its template's name: {"template": "Enemy"} below "Level"
    // becomes "Level/Enemy". If neither is a string the name stays empty, and the check for
    // "template" in BuildInstanceNode fails.
    const std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>()
                             : node["template"].is_string()                   ? node["template"].get<std::string>()
                                                                              : std::string();
    return BuildInstanceNode(node, ChildPath(parentPath, name), depth);
  }
  // Until the name is known the node has no path of its own, so a missing name is reported against
  // the parent.
  At(parentPath);
  return BuildPlainNode(node, ChildPath(parentPath, RequireString(node, "name", *this)), depth);
}

// Once the object exists nothing here throws: its components are queued for their settings, and
// a throw would drop the object under them.
std::unique_ptr<SceneObject> TreeBuilder::BuildPlainNode(const Json& node, const std::string& path, int depth) {
  At(path);
  // Checked before the object exists and before its children are visited, which also bounds the
  // recursion.
  if (depth > kMaxDepth) Fail(TooDeep());
  CheckKeys(node, {"name", "tag", "layer", "active", "transform", "components", "children"}, *this, "an object");
  auto object = std::make_unique<SceneObject>(node["name"].get<std::string>());
  ApplyObjectSettings(*object, node);
  if (node.contains("components")) AddComponents(*object, node["components"]);
  if (node.contains("children")) AddChildren(*object, node["children"], path, depth);
  return object;
}

std::unique_ptr<SceneObject> TreeBuilder::BuildInstanceNode(const Json& node, const std::string& path, int depth) {
  At(path);
  CheckKeys(node, {"template", "name", "tag", "layer", "active", "transform", "components", "overrides", "children"},
            *this, "a template instance");
  const std::string& templateName = RequireString(node, "template", *this);
  const Template* source = LookUpTemplate(templateName, depth);
  if (source == nullptr) Fail("there is no template \"" + templateName + "\"");
  // The instance's root already sits at `depth`, so one level is counted once: a template of 3
  // levels placed at depth 5 reaches 5 - 1 + 3 = 7.
  if (depth - 1 + source->Depth() > kMaxDepth)
    Fail(TooDeep() + " (the template \"" + templateName + "\" has " + std::to_string(source->Depth()) + " levels)");
  std::unique_ptr<SceneObject> instance = ObjectCloner().Clone(source->Root());
  At(path);
  if (node.contains("name")) ReadPart(*this, [&] { instance->SetName(RequireString(node, "name", *this)); });
  ApplyObjectSettings(*instance, node);
  if (node.contains("components")) OverrideComponents(*instance, node["components"]);
  // Runs before the node's own children are added, so override paths can match only objects that
  // came from the template.
  if (node.contains("overrides")) ApplyOverrides(*instance, node["overrides"]);
  if (node.contains("children")) AddChildren(*instance, node["children"], path, depth);
  return instance;
}

// Shared by plain nodes, instances and overrides. Each setting is its own part, so one bad value
// need not cost the others, and a setting that is absent leaves the object untouched.
void TreeBuilder::ApplyObjectSettings(SceneObject& object, const Json& node) {
  if (node.contains("tag")) {
    ReadPart(*this, [&] {
      const FieldScope scope(*this, "tag");
      const Json& tag = node["tag"];
      if (!tag.is_string()) Fail("expected a tag name");
      // Tags and layer names are checked against the project settings, which must therefore be
      // loaded before any tree is built.
      if (!TagsAndLayers::Instance().TagIndex(tag.get<std::string>())) {
        Fail("there is no tag \"" + tag.get<std::string>() + "\" in the project settings");
      }
      object.SetTag(tag.get<std::string>());
    });
  }
  if (node.contains("layer")) {
    ReadPart(*this, [&] {
      const FieldScope scope(*this, "layer");
      const Json& layer = node["layer"];
      int index = -1;
      if (layer.is_string()) {
        index = TagsAndLayers::Instance().NameToLayer(layer.get<std::string>());
        if (index < 0) Fail("there is no layer \"" + layer.get<std::string>() + "\" in the project settings");
      } else if (layer.is_number_integer()) {
        // Read as 64 bits so that the range check sees the real number; 4294967296 cut down to 32
        // bits would pass as layer 0.
        const auto number = layer.get<std::int64_t>();
        if (number < 0 || number >= TagsAndLayers::kLayerCount) Fail("a layer index is 0..31");
        index = static_cast<int>(number);
      } else {
        Fail("expected a layer name or index");
      }
      object.SetLayer(index);
    });
  }
  ReadPart(*this, [&] {
    if (bool active = true; ReadSetting(node, "active", active)) object.SetActive(active);
  });
  if (node.contains("transform")) {
    ReadPart(*this, [&] {
      const FieldScope scope(*this, "transform");
      ApplyTransform(object.GetTransform(), node["transform"]);
    });
  }
}

void TreeBuilder::ApplyTransform(Transform& transform, const Json& settings) {
  CheckKeys(settings, {"position", "rotation", "scale"}, *this, "a transform");
  ReadPart(*this, [&] {
    if (Vec3 position{}; ReadSetting(settings, "position", position)) transform.SetLocalPosition(position);
  });
  ReadPart(*this, [&] {
    if (Quat rotation = kIdentityRotation; ReadSetting(settings, "rotation", rotation)) {
      transform.SetLocalRotation(rotation);
    }
  });
  ReadPart(*this, [&] {
    if (Vec3 scale{1.0f}; ReadSetting(settings, "scale", scale)) transform.SetLocalScale(scale);
  });
}

// `target` supplies the component for an entry, by adding one or by finding an existing one; the
// rest of the handling is the same for both callers.
template <class Target>
void TreeBuilder::ForEachComponentEntry(const Json& entries, Target&& target) {
  const std::string path = Location().object;
  if (!entries.is_array()) {
    ReportProblem("\"components\" must be a list");
    return;
  }
  for (const Json& entry : entries) {
    ReadPart(*this, [&] {
      // The previous entry left its component name in the location, so it is reset before this
      // entry's type is known.
      At(path);
      if (!entry.is_object()) Fail("a component entry must be an object");
      const std::string& typeName = RequireString(entry, "type", *this);
      At(path, typeName);
      Component& component = target(entry, ComponentType(typeName, *this));
      // Queued before "enabled" is read, so a bad flag does not cost the component its other
      // settings.
      pending_.push_back({&component, &entry});
      ReadPart(*this, [&] {
        if (bool enabled = true; ReadSetting(entry, "enabled", enabled)) component.SetEnabled(enabled);
      });
    });
  }
  // Goes back to the object, so that errors in later parts of the node are not blamed on the last
  // component.
  At(path);
}

void TreeBuilder::AddComponents(SceneObject& object, const Json& entries) {
  ForEachComponentEntry(entries, [&](const Json& entry, const TypeInfo& type) -> Component& {
    if (entry.contains("index") || entry.contains("add")) Fail("\"index\" and \"add\" belong to template instances");
    return object.AddComponent(type);
  });
}

void TreeBuilder::OverrideComponents(SceneObject& object, const Json& entries) {
  ForEachComponentEntry(entries, [&](const Json& entry, const TypeInfo& type) -> Component& {
    bool add = false;
    ReadSetting(entry, "add", add);
    if (add) return object.AddComponent(type);
    int wanted = 0;
    ReadSetting(entry, "index", wanted);
    // "index" counts from 0 among components of exactly this type; derived types do not count.
    // With Light, Camera, Light, the Light at index 1 is the third component, because `seen`
    // advances only on a type match. A negative index matches nothing and fails below.
    for (std::size_t i = 0, seen = 0; i < object.ComponentCount(); ++i) {
      const TypeInfo* actual = TypeRegistry::Instance().Of(object.ComponentAt(i));
      if (actual == &type && static_cast<int>(seen++) == wanted) return object.ComponentAt(i);
    }
    Fail("the template has no " + type.Name() + (wanted > 0 ? " number " + std::to_string(wanted) : "") +
         " here to override (\"add\": true adds one)");
  });
}

void TreeBuilder::ApplyOverrides(SceneObject& instance, const Json& overrides) {
  // Copied, because At rewrites the location for each entry while the instance's own path is still
  // needed.
  const std::string path = Location().object;
  if (!overrides.is_object()) {
    ReportProblem("\"overrides\" must map paths inside the template to their changes");
    return;
  }
  for (const auto& [relative, changes] : overrides.items()) {
    At(ChildPath(path, relative));
    ReadPart(*this, [&, &relative = relative, &changes = changes] { ApplyOverride(instance, relative, changes); });
  }
  At(path);
}

void TreeBuilder::ApplyOverride(SceneObject& instance, const std::string& relative, const Json& changes) {
  SceneObject* target = &instance;
  // "." means the instance's root, which a search below the instance would not reach. Other paths
  // are looked up when their turn comes, so they see renames made by earlier entries.
  if (relative != ".") {
    const TreePath::Result result = TreePath::FindBelow(instance, relative);
    if (!result.problem.empty()) Fail(result.problem);
    if (result.found == nullptr) Fail("the template has no object at \"" + relative + "\"");
    target = result.found;
  }
  // There is no "children" here: an override changes objects the template already has and can add
  // components, but not objects.
  CheckKeys(changes, {"name", "tag", "layer", "active", "transform", "components"}, *this, "an override");
  if (changes.contains("name")) ReadPart(*this, [&] { target->SetName(RequireString(changes, "name", *this)); });
  ApplyObjectSettings(*target, changes);
  if (changes.contains("components")) OverrideComponents(*target, changes["components"]);
}

void TreeBuilder::AddChildren(SceneObject& object, const Json& children, const std::string& path, int depth) {
  At(path);
  if (!children.is_array()) {
    ReportProblem("\"children\" must be a list of objects");
    return;
  }
  for (const Json& child : children) {
    // A child is adopted only after it was built, so a failed one leaves no gap and its siblings
    // can still be added.
    ReadPart(*this, [&] { object.AdoptChild(BuildNode(child, path, depth + 1)); });
  }
}

// Entries are read in the order they were queued. A component may be queued twice, by an
// instance's "components" and by its "." override, and then the later entry wins for a field that
// both set.
void TreeBuilder::ReadPendingFields() {
  for (const PendingFields& pending : pending_) {
    const TypeInfo* type = TypeRegistry::Instance().Of(*pending.component);
    At(pending.component->Owner().HierarchyPath(), type != nullptr ? type->Name() : "");
    ReadPart(*this, [&] {
      // The four listed members were dealt with in the first pass and are named here so that they
      // are not taken for fields of the component.
      ReadObjectFields(*pending.component, *pending.members, *this, {"type", "enabled", "index", "add"});
    });
  }
  pending_.clear();
}

}  // namespace engine
