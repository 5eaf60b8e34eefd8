#pragma once

#include <optional>

#include "engine/platform/CloudBackend.h"
#include "engine/platform/ServicesDatabase.h"

namespace engine {

// What both cloud backends keep in the data directory, and the signed-in user they keep there.
inline constexpr const char* kServicesDatabaseFile = "services.sqlite";
inline constexpr const char* kInstallIdFile = "install-id";

// The user kept by an earlier run, or nothing (also for a record that is not a valid user).
std::optional<CloudUser> LoadSignedInUser(const ServicesDatabase& database);
void SaveSignedInUser(ServicesDatabase& database, const std::optional<CloudUser>& user);

}  // namespace engine
