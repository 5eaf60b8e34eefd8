/*
 * Passes file access on to DataFiles and puts the encryption tool between the caller and the file
 * for the encrypted pair. Exceptions from either side reach the caller unchanged.
 */
#include "game/progress/BVUtility_PersistentStorage.h"

#include "game/progress/DataFiles.h"

BVUtility_PersistentStorage::BVUtility_PersistentStorage(const Brenvik::EncryptionSecrets& secrets)
    : encryption_tool(secrets) {}

std::string BVUtility_PersistentStorage::ReadFile(std::string_view fileName, std::size_t maxBytes) const {
  return Brenvik::DataFiles::Read(fileName, maxBytes);
}

void BVUtility_PersistentStorage::WriteFile(std::string_view fileName, std::string_view content) const {
  Brenvik::DataFiles::Write(fileName, content);
}

// Expects the Base64 text that WriteFileEncrypted stores; text of another form makes FromBase64
// throw std::invalid_argument, not std::runtime_error.
std::string BVUtility_PersistentStorage::ReadFileEncrypted(std::string_view fileName) const {
  return encryption_tool.Decrypt(std::string_view(ReadFile(fileName)));
}

// Encryption finishes before the write starts, so if it throws, the existing file is untouched.
void BVUtility_PersistentStorage::WriteFileEncrypted(std::string_view fileName, std::string_view content) const {
  WriteFile(fileName, encryption_tool.Encrypt(content));
}

bool BVUtility_PersistentStorage::FileExists(std::string_view fileName) const { return Brenvik::DataFiles::Exists(fileName); }
