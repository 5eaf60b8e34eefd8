#include <string_view>

#include "engine/platform/CloudPath.h"
#include "engine/platform/SignInReply.h"
#include "fuzz/FuzzTargets.h"
#include "game/services/reachability/CountriesService.h"

namespace fuzzing {

// What a reply reader takes must be what the rest of the game relies on: a user id that makes a
// path, a token that fits in a header, a code of two upper-case letters.
int ServiceReplies(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view reply(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    if (const auto signIn = engine::ReadSignInReply(reply)) {
      if (!engine::CloudPath::IsValidName(signIn->user.id)) Broken("a sign-in reply gave an unusable user id");
      for (const char c : signIn->token) {
        if (c <= ' ' || c >= 0x7f) Broken("a sign-in reply gave a token that does not fit in a header");
      }
    }
  } else if (const auto country = Brenvik::CountriesService::ReadReply(reply); country && country->code) {
    const std::string& code = *country->code;
    if (code.size() != 2 || code[0] < 'A' || code[0] > 'Z' || code[1] < 'A' || code[1] > 'Z') {
      Broken("a geolocation reply gave a code that is not two capital letters");
    }
  }
  return 0;
}

}  // namespace fuzzing
