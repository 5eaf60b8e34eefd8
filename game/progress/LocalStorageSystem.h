#pragma once

#include <string>
#include <string_view>

#include "engine/assets/SharedAsset.h"

namespace Brenvik::Systems::LocalStorage {

// Files of the app data directory for whoever needs them (nothing in the game does yet). The
// "encrypted" pair does not encrypt: it stores the string in a small binary envelope (the bytes
// "ICS1", the text's length as 4 bytes little-endian, the UTF-8 text) and reads it back.
class LocalStorageSystem : public engine::SharedAsset {
 public:
  std::string Path() const;
  std::string ReadFile(std::string_view fileName) const;
  void WriteFile(std::string_view fileName, std::string_view content) const;
  bool FileExists(std::string_view fileName) const;
  bool Delete(std::string_view fileName) const;
  // Throws std::runtime_error for a file that is not such an envelope.
  std::string ReadFileEncrypted(std::string_view fileName) const;
  void WriteFileEncrypted(std::string_view fileName, std::string_view content) const;
};

}  // namespace Brenvik::Systems::LocalStorage
