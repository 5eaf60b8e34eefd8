#include <string>

#include "fuzz/FuzzTargets.h"
#include "fuzz/SaveWorld.h"

namespace fuzzing {

// Loads the bytes as the game does at its start; whatever they held, what the game saves next must
// load back into the very same values. The world lives for the whole run, and each input starts
// from the authored values again.
int SaveFile(const std::uint8_t* data, std::size_t size) {
  static SaveWorld save(ScratchFolder() / "save");
  save.Place(save.Authored());
  save.Storage().Load();
  save.Place(std::string_view(reinterpret_cast<const char*>(data), size));
  save.Storage().Load();
  const std::string saved = save.SavedText();
  save.Storage().Load();
  if (save.SavedText() != saved) Broken("a saved file does not load back into the same values: " + saved);
  return 0;
}

}  // namespace fuzzing
