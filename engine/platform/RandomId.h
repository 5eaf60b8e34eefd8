#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Identifiers nobody can guess, from OpenSSL's random generator (not the game's seeded random
// source, which replays). Throw std::runtime_error when the generator fails.

// `bytes` random bytes as 2 × `bytes` lower-case hexadecimal digits.
std::string RandomHex(std::size_t bytes);
// `length` characters of A-Z, a-z and 0-9, each as likely as any other.
std::string RandomAlphanumeric(std::size_t length);

}  // namespace engine
