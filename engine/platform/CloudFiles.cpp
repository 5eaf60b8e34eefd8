/*
 * Keeps the signed-in user as one JSON record in the services database; a record that cannot be
 * parsed or validated loads as nobody signed in.
 */
#include "engine/platform/CloudFiles.h"

#include "engine/core/DataError.h"

namespace engine {
namespace {

constexpr const char* kUserKey = "signedInUser";

}  // namespace

std::optional<CloudUser> LoadSignedInUser(const ServicesDatabase& database) {
  const std::optional<std::string> kept = database.Value(kUserKey);
  if (!kept) return std::nullopt;
  Json json;
  try {
    json = ParseJson(*kept, "the signed-in user");
  } catch (const DataError&) {
    return std::nullopt;
  }
  // Types are checked before the strings are taken, since a mismatch there would throw something
  // other than the DataError caught above.
  if (!json.is_object() || !json.contains("id") || !json["id"].is_string() || !json.contains("name") ||
      !json["name"].is_string()) {
    return std::nullopt;
  }
  CloudUser user{json["id"].get<std::string>(), json["name"].get<std::string>()};
  if (!CloudPath::IsValidName(user.id)) return std::nullopt;
  return user;
}

void SaveSignedInUser(ServicesDatabase& database, const std::optional<CloudUser>& user) {
  if (user) {
    database.SetValue(kUserKey, Json{{"id", user->id}, {"name", user->displayName}}.dump());
  } else {
    // With the record gone, the next load finds no user.
    database.EraseValue(kUserKey);
  }
}

}  // namespace engine
