/*
 * Pins the stored form of the consent record and the way it is read back, with a services scope of
 * its own for each test. One test saves a record, compares the raw text in the settings and loads
 * it again. The other writes bad values straight into the settings, past SaveAppConsent, and
 * expects loading to give no record and to log that.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "ServicesScope.h"
#include "account/privacy/AppConsent.h"
#include "platform/settings/Settings.h"

namespace vellora {
namespace {

using platform::ConsentStatus;

class AppConsentTest : public ::testing::Test {
protected:
    testsupport::ServicesScope scope;
};

TEST_F(AppConsentTest, TheRecordIsStoredAsCompactJsonInDeclarationOrderAndReadBack) {
    EXPECT_FALSE(AppConsent::LoadAppConsent());
    const AppConsent consent{ConsentStatus::Granted, ConsentStatus::Revoked, ConsentStatus::Granted,
                             ConsentStatus::Unknown};
    AppConsent::SaveAppConsent(consent);
    // The key and the text are spelled out in full, so a renamed key, another member order or
    // added spaces fails here. Granted is written as 1, Revoked as 2 and Unknown as 0.
    EXPECT_EQ(platform::Settings::Current().GetString("EM_AppConsent"),
              R"({"advertisingConsent":1,"notificationConsent":2,"analyticConsent":1,"personalizedGameExperienceConsent":0})");
    EXPECT_EQ(AppConsent::LoadAppConsent(), consent);
    // Reading goes by member name: the members stand in reverse order, with spaces and an extra
    // one, yet advertisingConsent 2 still comes back as the first field, Revoked.
    EXPECT_EQ(AppConsent::FromJson(R"({ "personalizedGameExperienceConsent": 2, "analyticConsent": 0,
                                        "notificationConsent": 1, "advertisingConsent": 2, "note": "kept aside" })"),
              (AppConsent{ConsentStatus::Revoked, ConsentStatus::Granted, ConsentStatus::Unknown,
                          ConsentStatus::Revoked}));
}

TEST_F(AppConsentTest, AMalformedRecordCountsAsNoneAndIsLogged) {
    // Three good members, so a text built on them can fail only through the fourth: absent, 3 or
    // -1 outside the range 0 to 2, a string, or a fraction.
    const std::string whole = R"("advertisingConsent":1,"notificationConsent":1,"analyticConsent":1)";
    const std::string malformed[] = {
        "",
        "not json",
        "[1,1,1,1]",
        "{" + whole + "}",  // a member missing
        "{" + whole + R"(,"personalizedGameExperienceConsent":3})",
        "{" + whole + R"(,"personalizedGameExperienceConsent":-1})",
        "{" + whole + R"(,"personalizedGameExperienceConsent":"1"})",
        "{" + whole + R"(,"personalizedGameExperienceConsent":1.5})",
    };
    for (const auto& text : malformed) {
        // Each text gets its own capture, so a message logged for an earlier one cannot satisfy
        // the check.
        testsupport::LogCapture logs;
        platform::Settings::Current().SetString(AppConsent::StorageKey, text);
        EXPECT_FALSE(AppConsent::LoadAppConsent()) << text;
        EXPECT_TRUE(logs.Contains("counts as no consent")) << text;
    }
    platform::Settings::Current().SetInt(AppConsent::StorageKey, 1);  // another kind of value under the key
    EXPECT_FALSE(AppConsent::LoadAppConsent());
}

}  // namespace
}  // namespace vellora
