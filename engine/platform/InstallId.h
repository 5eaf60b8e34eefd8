#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The anonymous identity of this installation of the game: 32 random bytes as 64 hexadecimal
// digits, made the first time and kept in a file of the data directory ("install-id", readable by
// the player only). The cloud services sign in with it, so it is never written to the log.
// A file that does not hold such an id is replaced by a new id (with a warning): the player then
// starts as a new anonymous player. Throws std::runtime_error when no id can be kept.
std::string LoadOrCreateInstallId(const std::filesystem::path& file);

}  // namespace engine
