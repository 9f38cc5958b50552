/*
 * Tests the lookup of country, city and region with a real HTTP client against a local server.
 * LookUp routes a body, points the configured address at it, creates the shared instance and
 * waits; EndRun destroys that instance, which unsets its values, so several lookups can follow
 * each other in one test. The region does not come from the HTTP answer but from the platform's
 * region status, and it is asked even when no address is configured.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "HttpServer.h"
#include "LogCapture.h"
#include "TestEngine.h"
#include "account/privacy/GeoIpLocation.h"
#include "engine/Node.h"
#include "platform/mobile/RegionStatus.h"
#include "platform/net/HttpClient.h"

namespace vellora {
namespace {

class GeoIpLocationTest : public testsupport::EngineTest {
protected:
    // Starts a lookup of `body` (answered with `status`) and waits until its answer has been handled: the
    // client answers in order, so once a later request is answered the lookup's answer came before it.
    void LookUp(int status, const std::string& body) {
        server.Route("/geo", status, body);
        // Configured before Instance() is called, so the address is in place when the component
        // starts its lookup.
        scope.Configure({{GeoIpLocation::UrlKey, server.Url("/geo")}});
        GeoIpLocation::Instance();
        Frames(1);  // it starts
        bool later = false;
        // The callback ignores the status, so whatever the server answers for this path ends the
        // wait.
        client->Get(server.Url("/ok"), [&](const platform::HttpResponse&) { later = true; });
        // A failed assertion returns from this helper only; the calling test still goes on to its
        // own checks.
        ASSERT_TRUE(FramesUntil([&] { return later; }));
    }
    // The lookup's values go with its component.
    void EndRun() {
        engine->Destroy(GeoIpLocation::Instance().GetNode());
        Frames(1);
    }

    testsupport::HttpServer server;
    // The client is put into the scope and also kept here, so LookUp's second request goes through
    // the same client as the lookup itself. Its wait relies on that order.
    std::shared_ptr<platform::HttpClient> client =
        scope.Use<platform::HttpClient>(std::make_shared<platform::HttpClient>());
};

TEST_F(GeoIpLocationTest, AnAnswerWithoutCitySetsTheCountryAndLeavesTheCityUnset) {
    LookUp(200, R"({"status":"success","country":"Iceland","countryCode":"IS"})");
    EXPECT_EQ(GeoIpLocation::Country(), "Iceland");
    EXPECT_EQ(GeoIpLocation::City(), std::nullopt);
    EXPECT_EQ(GeoIpLocation::IsEEA(), true);  // the region could not be told
    EXPECT_EQ(server.RequestLines().front(), "GET /geo HTTP/1.1");
    EndRun();
    EXPECT_EQ(GeoIpLocation::Country(), std::nullopt);
    // The region has three states: nullopt means that no answer is held, and must not be taken for
    // false, which means outside the area.
    EXPECT_EQ(GeoIpLocation::IsEEA(), std::nullopt);
}

TEST_F(GeoIpLocationTest, AnswersAreReadAsJsonAndWhatIsNoTextOrNoAnswerSetsNothing) {
    const std::string longName(60, 'x');
    const std::string accented = "\xC3\x89";  // two bytes
    // Sixty of these make 120 bytes, and the expected country is cut to 100 bytes, which is fifty
    // of them. A limit of 100 characters would have kept all sixty.
    std::string manyAccents;
    for (int i = 0; i < 60; ++i) manyAccents += accented;
    std::string fifty;
    for (int i = 0; i < 50; ++i) fifty += accented;
    // A country_name wins over country, and a null or a number unsets only its own field while the
    // other is still read. The fourth body has escaped quotes followed by what looks like a city
    // member, which a plain search of the text would wrongly pick up. Text that is no JSON object,
    // and a failing status, set neither field.
    const struct {
        int status;
        std::string body;
        std::optional<std::string> country;
        std::optional<std::string> city;
    } cases[] = {
        {200, R"({"country_name":"Germany","country":"DE","city":"Berlin"})", "Germany", "Berlin"},
        {200, R"({"country":"Chile","city":null})", "Chile", std::nullopt},
        {200, R"({"country":7,"city":"Lima"})", std::nullopt, "Lima"},
        {200, R"({"country":"x\"},\"city\":\"Nowhere"})", "x\"},\"city\":\"Nowhere", std::nullopt},
        {200, R"({"country":")" + manyAccents + R"("})", fifty, std::nullopt},
        {200, R"({"country":")" + longName + longName + R"("})", std::string(100, 'x'), std::nullopt},
        {200, "country: Peru", std::nullopt, std::nullopt},
        {200, R"(["country","Peru"])", std::nullopt, std::nullopt},
        {500, R"({"country":"Peru"})", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture logs;
        LookUp(c.status, c.body);
        EXPECT_EQ(GeoIpLocation::Country(), c.country) << c.body;
        EXPECT_EQ(GeoIpLocation::City(), c.city) << c.body;
        EndRun();
    }
}

TEST_F(GeoIpLocationTest, WithoutAConfiguredServiceNothingIsAskedButTheRegionIs) {
    scope.Configure({{platform::RegionStatus::ConfigKey, "NotInEEA"}});
    GeoIpLocation::Instance();
    Frames(3);
    // No address is configured here, so the server must see no request, while the region is still
    // answered below.
    EXPECT_TRUE(server.RequestLines().empty());
    EXPECT_EQ(GeoIpLocation::Country(), std::nullopt);
    EXPECT_EQ(GeoIpLocation::IsEEA(), false);
}

TEST_F(GeoIpLocationTest, TheRegionCountsAsTheAreaUnlessItIsKnownToLieOutside) {
    const struct {
        const char* status;
        bool inEEA;
    } cases[] = {{"Unknown", true}, {"InEEA", true}, {"NotInEEA", false}};
    for (const auto& c : cases) {
        scope.Configure({{platform::RegionStatus::ConfigKey, c.status}});
        std::optional<bool> answer;
        GeoIpLocation::CheckEEAStatus([&](bool inEEA) { answer = inEEA; }, nullptr);
        // The callback must not run inside CheckEEAStatus itself; the answer arrives with the next
        // frame, so a caller's code after the call runs first.
        EXPECT_FALSE(answer);
        Frames(1);
        EXPECT_EQ(answer, c.inEEA) << c.status;
    }
}

}  // namespace
}  // namespace vellora
