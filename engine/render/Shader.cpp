/*
 * Maps property names to small numbers and back, adding a name the first time its number is asked
 * for. A number is the name's index in the vector.
 */
#include "engine/render/Shader.h"

#include <map>
#include <vector>

namespace engine {
namespace {

struct PropertyNames {
  PropertyNames() {
    // The order must match ShaderProperties: "_BaseColor" comes first and gets 0, "_Exponent"
    // comes ninth and gets 8.
    for (const char* name : {"_BaseColor", "_BaseMap", "_MainTex", "_ColorB", "Progress", "_TopColor", "_HorizonColor",
                             "_BottomColor", "_Exponent"}) {
      Add(name);
    }
  }
  int Add(std::string_view name) {
    const int id = static_cast<int>(names.size());
    names.emplace_back(name);
    ids.emplace(std::string(name), id);
    return id;
  }

  std::map<std::string, int, std::less<>> ids;
  std::vector<std::string> names;
};

PropertyNames& Names() {
  static PropertyNames names;
  return names;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
  PropertyNames& table = Names();
  if (const auto found = table.ids.find(name); found != table.ids.end()) return found->second;
  return table.Add(name);
}

// A number that was never handed out, negative ones included, makes at() throw std::out_of_range.
const std::string& Shader::PropertyName(int id) { return Names().names.at(static_cast<std::size_t>(id)); }

}  // namespace engine
