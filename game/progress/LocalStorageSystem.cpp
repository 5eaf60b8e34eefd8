/*
 * Offers whole-file access by name through DataFiles, plus a pair of methods that wrap a string in
 * a header of magic bytes and length. The reader checks both before it returns the text, so the
 * header layout must stay the same in the two methods.
 */
#include "game/progress/LocalStorageSystem.h"

#include <cstdint>
#include <stdexcept>

#include "engine/core/TypeRegistry.h"
#include "engine/platform/AppDataDirectory.h"
#include "game/progress/DataFiles.h"

namespace Brenvik::Systems::LocalStorage {
namespace {

constexpr std::string_view kEnvelopeMagic = "ICS1";
// The magic's 4 bytes and the length's 4 make 8.
constexpr std::size_t kHeaderSize = kEnvelopeMagic.size() + 4;

}  // namespace

std::string LocalStorageSystem::Path() const { return engine::AppDataDirectory::Path().string(); }

std::string LocalStorageSystem::ReadFile(std::string_view fileName) const { return DataFiles::Read(fileName); }

void LocalStorageSystem::WriteFile(std::string_view fileName, std::string_view content) const {
  DataFiles::Write(fileName, content);
}

bool LocalStorageSystem::FileExists(std::string_view fileName) const { return DataFiles::Exists(fileName); }

bool LocalStorageSystem::Delete(std::string_view fileName) const { return DataFiles::Delete(fileName); }

std::string LocalStorageSystem::ReadFileEncrypted(std::string_view fileName) const {
  const std::string envelope = ReadFile(fileName);
  // The size is checked first, so the length bytes read below are sure to exist.
  if (envelope.size() < kHeaderSize || std::string_view(envelope).substr(0, kEnvelopeMagic.size()) != kEnvelopeMagic) {
    throw std::runtime_error(std::string(fileName) + " is not a stored string");
  }
  std::uint32_t length = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // Lowest byte first: 2C 01 00 00 gives 44 + 256 = 300. The cast to unsigned char keeps bytes
    // above 127 from being sign-extended into the higher bits.
    length |= static_cast<std::uint32_t>(static_cast<unsigned char>(envelope[kEnvelopeMagic.size() + i])) << (8 * i);
  }
  // The length must match exactly, so extra bytes after the text are refused too. An empty text is
  // valid and leaves just the header.
  if (envelope.size() - kHeaderSize != length) throw std::runtime_error(std::string(fileName) + " is cut short");
  return envelope.substr(kHeaderSize);
}

void LocalStorageSystem::WriteFileEncrypted(std::string_view fileName, std::string_view content) const {
  std::string envelope(kEnvelopeMagic);
  const auto length = static_cast<std::uint32_t>(content.size());
  for (std::size_t i = 0; i < 4; ++i) envelope += static_cast<char>((length >> (8 * i)) & 0xFF);
  envelope += content;
  WriteFile(fileName, envelope);
}

IRONCOURSE_TYPE(LocalStorageSystem, engine::SharedAsset);

}  // namespace Brenvik::Systems::LocalStorage
