/*
 * Resolves a slash-separated path to a scene object, one level at a time. Both entry points hand
 * Follow the first candidates and a phrase saying where those are, for messages. Follow cuts off
 * the next step, ParseStep splits it into a name and an optional index, and Pick chooses among the
 * candidates of that name, whose children are the next candidates. The first step that finds
 * nothing ends the walk, and its result goes to the caller as it is.
 */
#include "engine/assets/TreePath.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

struct Step {
  std::string_view name;
  std::optional<std::size_t> index;
};

// "Wheel[2]" gives the name "Wheel" and index 2; "Wheel[]", "Wheel[x]" and "Wheel[-1]" stay plain
// names, brackets included. The name is a view into `text`, so it must not outlive the path.
Step ParseStep(std::string_view text) {
  const auto open = text.rfind('[');
  if (text.size() < 3 || text.back() != ']' || open == std::string_view::npos || open + 2 >= text.size()) {
    return {text, std::nullopt};
  }
  std::size_t index = 0;
  const char* first = text.data() + open + 1;
  const char* last = text.data() + text.size() - 1;
  const auto [end, error] = std::from_chars(first, last, index);
  // Stopping short of the bracket ("[2x]") or a number too large for size_t also makes the whole
  // text a name.
  if (error != std::errc{} || end != last) return {text, std::nullopt};
  return {text.substr(0, open), index};
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Picks the object `step` names among `candidates`; `where` says where they are, for messages.
TreePath::Result Pick(const std::vector<SceneObject*>& candidates, const Step& step, const std::string& where) {
  std::vector<SceneObject*> named;
  for (SceneObject* candidate : candidates) {
    if (candidate->Name() == step.name) named.push_back(candidate);
  }
  if (named.empty()) return {};
  // A bare name must be unique: with three of that name, the message offers "[0]" to "[2]".
  if (!step.index) {
    if (named.size() == 1) return {named.front(), ""};
    return {nullptr, Quoted(step.name) + " names " + std::to_string(named.size()) + " objects " + where +
                         ": say which with " + Quoted(std::string(step.name) + "[0]") + " to " +
                         Quoted(std::string(step.name) + "[" + std::to_string(named.size() - 1) + "]")};
  }
  if (*step.index < named.size()) return {named[*step.index], ""};
  return {nullptr, "there " +
                       std::string(named.size() == 1 ? "is only 1 object"
                                                     : "are only " + std::to_string(named.size()) + " objects") +
                       " named " + Quoted(step.name) + " " + where};
}

std::vector<SceneObject*> ChildrenOf(const SceneObject& parent) {
  std::vector<SceneObject*> children;
  children.reserve(parent.ChildCount());
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) children.push_back(&parent.Child(i));
  return children;
}

TreePath::Result Follow(std::vector<SceneObject*> level, std::string_view path, std::string where) {
  std::string walked;
  while (true) {
    const auto slash = path.find('/');
    const std::string_view text = path.substr(0, slash);
    TreePath::Result result = Pick(level, ParseStep(text), where);
    if (result.found == nullptr || slash == std::string_view::npos) return result;
    // Keeps the step as written, index included, so a later message can say under "Body/Wheel[2]".
    walked += walked.empty() ? std::string(text) : "/" + std::string(text);
    where = "under " + Quoted(walked);
    level = ChildrenOf(*result.found);
    path = path.substr(slash + 1);
  }
}

}  // namespace

TreePath::Result TreePath::FindAmong(const std::vector<SceneObject*>& firstLevel, std::string_view path) {
  return Follow(firstLevel, path, "at the top of the scene");
}

TreePath::Result TreePath::FindBelow(const SceneObject& start, std::string_view path) {
  return Follow(ChildrenOf(start), path, "under " + Quoted(start.Name()));
}

}  // namespace engine
