/*
 * Fetches a country code over HTTP without blocking the caller. GetCountryCode starts Lookup,
 * which waits for the reply, hands its text to ReadReply and passes the code on. ReadReply keeps
 * two outcomes apart: no value means an unusable reply, which is only logged, while a Reply with
 * an empty code still reaches the callback.
 */
#include "game/services/reachability/CountriesService.h"

#include <algorithm>
#include <memory>

#include "engine/core/Codec.h"
#include "engine/core/DataError.h"
#include "engine/core/Json.h"
#include "engine/core/LogSink.h"
#include "engine/platform/WebRequest.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "game/core/Log.h"

namespace Brenvik {
namespace {

using Systems::Utility::Log;

// The reply is a few hundred bytes.
constexpr std::size_t kMaxReplyBytes = std::size_t{64} << 10;

// Explicit ranges keep the locale out of it, and bytes beyond ASCII are not letters.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A host name or address with an optional port: nothing that could add a path, a user or a query.
bool IsHost(const std::string& host) {
  // An empty host passes, since all_of holds for an empty range; Lookup deals with it. Brackets
  // and colons admit an IPv6 address such as [::1]:8080.
  return std::all_of(host.begin(), host.end(), [](char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
  });
}

}  // namespace

void CountriesService::Describe(engine::TypeBuilder<CountriesService>& type) {
  type.Field("_host", &CountriesService::_host).Field("_timeout", &CountriesService::_timeout);
}

void CountriesService::OnLoaded(engine::ReadContext& context, const std::filesystem::path& /*dataFolder*/) {
  if (!IsHost(_host)) context.Fail("\"_host\" must be a host name or address, with a port or not");
  if (_timeout <= 0.0f) context.Fail("\"_timeout\" must be more than 0 seconds");
}

void CountriesService::GetCountryCode(CodeCallback onCode) { engine::Scheduler::Start(Lookup(std::move(onCode))); }

engine::Routine CountriesService::Lookup(CodeCallback onCode) {
  if (_host.empty()) {
    Log::Message("Country lookup: no geolocation host is set");
    co_return;
  }
  engine::WebRequestOptions options;
  options.timeoutSeconds = _timeout;
  options.maxReplyBytes = kMaxReplyBytes;
  const std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get("http://" + _host + "/json", options);
  // The reference stays valid across the wait because `request` lives in the coroutine's frame.
  co_await engine::WaitUntil([&request] { return request->IsDone(); });
  if (!request->Succeeded()) {
    Log::Message("Country lookup failed: " + request->Error());
    co_return;
  }
  const std::optional<Reply> reply = ReadReply(request->Text());
  if (!reply) {
    Log::Message("Country lookup failed: the reply is not a JSON object with \"countryCode\"");
    co_return;
  }
  engine::LogSink::Info("Country = " + reply->code.value_or(""));
  onCode(reply->code);
}

std::optional<CountriesService::Reply> CountriesService::ReadReply(std::string_view text) {
  engine::Json reply;
  try {
    reply = engine::ParseJson(text, "the geolocation reply");
  } catch (const engine::DataError&) {
    return std::nullopt;
  }
  if (!reply.is_object()) return std::nullopt;
  const auto member = reply.find("countryCode");
  if (member == reply.end()) return std::nullopt;
  // A member that is present but not a string, such as null, counts as an answer without a code.
  if (!member->is_string()) return Reply{};
  std::string code = member->get<std::string>();
  // The size is tested first so that both index reads stay in range; "DEU" and "D1" give no code.
  if (code.size() != 2 || !IsAsciiLetter(code[0]) || !IsAsciiLetter(code[1])) return Reply{};
  // Clearing bit 0x20 makes an ASCII letter upper case: 'd' (0x64) becomes 'D' (0x44), and 'D'
  // stays. This works only because both characters are known to be letters.
  for (char& c : code) c = static_cast<char>(c & ~0x20);
  return Reply{code};
}

IRONCOURSE_TYPE(CountriesService, engine::SharedAsset);

}  // namespace Brenvik
