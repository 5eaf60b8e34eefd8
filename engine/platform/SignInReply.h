#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/CloudBackend.h"

namespace engine {

// What a cloud server's sign-in reply gives: `{"userId": "<name>", "token": "<token>",
// "displayName": "..."}`. The user id goes into paths and the token into a header, so both are
// checked here, before anything uses them.
struct SignInReply {
  CloudUser user;
  std::string token;
};

// No value when the text is not a JSON object with a valid user id (a CloudPath name) and a token
// of 1 to 4096 printable ASCII characters without spaces. A display name with control characters,
// longer than 256 or not a string is dropped.
std::optional<SignInReply> ReadSignInReply(std::string_view text);

}  // namespace engine
