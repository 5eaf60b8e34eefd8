#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "game/progress/BVUtility_Encryption.h"

// Files in the app data directory, by name (see DataFiles), plain or encrypted.
class BVUtility_PersistentStorage {
 public:
  explicit BVUtility_PersistentStorage(const Brenvik::EncryptionSecrets& secrets);

  // Throws std::runtime_error when the file cannot be read or holds more than `maxBytes`.
  std::string ReadFile(std::string_view fileName, std::size_t maxBytes = std::numeric_limits<std::size_t>::max()) const;
  // Throws std::runtime_error when the file cannot be written (the old one is then left as it was).
  void WriteFile(std::string_view fileName, std::string_view content) const;
  std::string ReadFileEncrypted(std::string_view fileName) const;
  void WriteFileEncrypted(std::string_view fileName, std::string_view content) const;
  bool FileExists(std::string_view fileName) const;

  BVUtility_Encryption encryption_tool;
};
