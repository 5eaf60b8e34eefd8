// The country lookup against a geolocation server on 127.0.0.1: which replies give a code, which
// give none, and which give no answer at all.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/services/reachability/CountriesService.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::CountriesService;
using testing_support::LoopbackServer;
using testing_support::StepUntil;
using testing_support::TestData;
using testing_support::TestWorld;

// `host` goes into the JSON as it is, so it must not need escaping. The service belongs to `world`
// and must not be used after it.
CountriesService& LoadService(TestWorld& world, const std::string& host) {
  TestData data;
  data.Shared("shared/countries.json",
              R"([{"name": "Countries", "type": "CountriesService", "_host": ")" + host + R"(", "_timeout": 2}])");
  world.Load(data).Start();
  return *world.Assets().Find<CountriesService>("Countries");
}

// There are three outcomes: an answer with a code, an answer without one, and no answer at all,
// which is logged as a failed lookup.
TEST(CountriesService, OnlyTwoLettersFromTheReplyMakeACode) {
  struct Case {
    const char* what;
    int status;
    std::string reply;
    bool answered;  // the callback runs
    std::optional<std::string> code;
  };
  // A `countryCode` member of whatever kind leads to an answer, but only two ASCII letters make a
  // code, put in upper case: "fr" gives "FR", while 276, null and "DEU" give none. Without the
  // member, or with a reply that is no JSON object or has status 500, the callback does not run.
  const Case cases[] = {
      {"a code", 200, R"({"status": "success", "countryCode": "DE", "query": "1.2.3.4"})", true, "DE"},
      {"a code in lower case", 200, R"({"countryCode": "fr"})", true, "FR"},
      {"a number", 200, R"({"countryCode": 276})", true, std::nullopt},
      {"null", 200, R"({"countryCode": null})", true, std::nullopt},
      {"three letters", 200, R"({"countryCode": "DEU"})", true, std::nullopt},
      {"an over-long text", 200, R"({"countryCode": ")" + std::string(5000, 'A') + "\"}", true, std::nullopt},
      {"not letters", 200, R"({"countryCode": "<b"})", true, std::nullopt},
      {"letters beyond ASCII", 200, R"({"countryCode": "ÄÖ"})", true, std::nullopt},
      {"no member", 200, R"({"country": "Germany"})", false, std::nullopt},
      {"not JSON", 200, "<html>rate limited</html>", false, std::nullopt},
      {"an array", 200, R"(["DE"])", false, std::nullopt},
      {"an error status", 500, R"({"countryCode": "DE"})", false, std::nullopt},
  };
  for (const Case& lookup : cases) {
    SCOPED_TRACE(lookup.what);
    // Each case has its own server and world, so the request count and the log hold nothing from
    // the case before.
    LoopbackServer server(LoopbackServer::Always(lookup.status, lookup.reply));
    TestWorld world;
    CountriesService& countries = LoadService(world, server.Host());
    int answers = 0;
    // Starts with a text no reply yields, so an answer without a code can be told from a callback
    // that left the value alone.
    std::optional<std::string> code = "unset";
    countries.GetCountryCode([&](const std::optional<std::string>& given) {
      ++answers;
      code = given;
    });
    // Waits for either ending. Waiting for an answer alone would make the cases that have none run
    // until StepUntil gives up.
    ASSERT_TRUE(StepUntil(world, [&] { return answers > 0 || world.Log().Contains("Country lookup failed"); }));
    EXPECT_EQ(answers, lookup.answered ? 1 : 0);
    if (lookup.answered) {
      EXPECT_EQ(code, lookup.code);
      // With no code the line ends after "Country = "; the rejected text is not put there.
      EXPECT_TRUE(world.Log().Contains("Country = " + lookup.code.value_or("")));
    }
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].path, "/json");
    // Guards the case with 5000 letters: even a shortened copy of that reply in the log would
    // contain this run of eight.
    EXPECT_FALSE(world.Log().Contains("AAAAAAAA")) << "nothing unchecked reaches the log";
  }
}

TEST(CountriesService, NoHostMeansNoLookup) {
  TestWorld world;
  CountriesService& countries = LoadService(world, "");
  bool answered = false;
  countries.GetCountryCode([&](const std::optional<std::string>&) { answered = true; });
  // A few frames leave room for a late callback, so the check covers more than the moment of the
  // call. The caller is not told; the log line is the only sign.
  world.StepFrames(3);
  EXPECT_FALSE(answered);
  EXPECT_TRUE(world.Log().Contains(": Country lookup: no geolocation host is set"));
}

TEST(CountriesService, TheHostCannotCarryAPathOrAUser) {
  // The three hosts try a path with a query, a user before the address, and a space. They are
  // refused while loading, so the world is not started and no request is made.
  for (const char* host : {"evil.example/steal?x=", "user@127.0.0.1", "127.0.0.1 /x"}) {
    SCOPED_TRACE(host);
    TestWorld world;
    TestData data;
    data.Shared("shared/countries.json",
                std::string(R"([{"name": "Countries", "type": "CountriesService", "_host": ")") + host + "\"}]");
    const auto errors = world.TryLoad(data);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(std::string(errors[0].what()).find("\"_host\" must be a host name"), std::string::npos);
  }
}

}  // namespace
