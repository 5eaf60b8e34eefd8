/*
 * Parses a sign-in reply and lets through what passes its checks. A bad user id or token rejects
 * the reply as a whole, while a bad display name is merely emptied.
 */
#include "engine/platform/SignInReply.h"

#include <algorithm>

#include "engine/core/DataError.h"
#include "engine/core/Json.h"
#include "engine/platform/CloudPath.h"

namespace engine {
namespace {

constexpr std::size_t kMaxTokenLength = 4096;
constexpr std::size_t kMaxDisplayNameLength = 256;

// A token goes into a header: printable ASCII without spaces, so it cannot end the header.
bool IsToken(const std::string& text) {
  return !text.empty() && text.size() <= kMaxTokenLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// Length is counted in bytes. The cast keeps UTF-8 bytes from 0x80 up from looking negative where
// char is signed, so accented names pass; empty text passes too.
bool IsPlainText(const std::string& text) {
  return text.size() <= kMaxDisplayNameLength && std::none_of(text.begin(), text.end(), [](char c) {
           return static_cast<unsigned char>(c) < ' ' || c == 0x7f;
         });
}

}  // namespace

std::optional<SignInReply> ReadSignInReply(std::string_view text) {
  Json reply;
  try {
    reply = ParseJson(text, "the sign-in reply");
  } catch (const DataError&) {
    return std::nullopt;
  }
  // A missing member, one that is not a string and a reply that is not an object all read as
  // empty, which IsToken then refuses.
  const auto member = [&](const char* name) -> std::string {
    if (!reply.is_object()) return {};
    const auto found = reply.find(name);
    return found != reply.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  SignInReply read{{member("userId"), member("displayName")}, member("token")};
  if (!CloudPath::IsValidName(read.user.id) || !IsToken(read.token)) return std::nullopt;
  if (!IsPlainText(read.user.displayName)) read.user.displayName.clear();
  return read;
}

}  // namespace engine
