#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/schedule/Routine.h"

namespace Brenvik {

// Asks an IP-geolocation service for the player's country: a GET of "http://<_host>/json" whose
// JSON reply carries "countryCode". Only two ASCII letters are taken as a code (made upper case);
// anything else there is no code. The reply travels in plain HTTP, so it is trusted no further.
// An empty `_host` makes no lookup at all.
class CountriesService : public engine::SharedAsset {
 public:
  using CodeCallback = std::function<void(const std::optional<std::string>& code)>;

  static void Describe(engine::TypeBuilder<CountriesService>& type);

  void OnLoaded(engine::ReadContext& context, const std::filesystem::path& dataFolder) override;
  // Starts the lookup as a routine and returns at once. `onCode` hears the code (nothing when the
  // member is there but is no code); a lookup that fails, or whose reply is not a JSON object
  // with "countryCode", is logged and does not call it.
  void GetCountryCode(CodeCallback onCode);

  // What a geolocation reply holds: `code` is the code of its "countryCode", or nothing when that
  // member is no two-letter code.
  struct Reply {
    std::optional<std::string> code;
  };
  // No value when the text is not a JSON object with "countryCode".
  static std::optional<Reply> ReadReply(std::string_view text);

 private:
  engine::Routine Lookup(CodeCallback onCode);

  std::string _host;
  float _timeout = 10.0f;
};

}  // namespace Brenvik
