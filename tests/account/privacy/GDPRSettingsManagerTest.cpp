/*
 * Checks two settings components: one shows or hides its panel by the region and reopens the
 * consent dialog on a click, the other opens the configured policy page. Each test configures the
 * region or address first, then creates the component, and runs frames where it waits for the
 * region. GeoIpLocation is a shared instance that holds on to the region it learned, so a test
 * that needs a new answer destroys it first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestEngine.h"
#include "account/privacy/GDPRSettingsManager.h"
#include "account/privacy/GeoIpLocation.h"
#include "account/privacy/PrivacyManager.h"
#include "account/privacy/PrivacyPolicySettingsManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/mobile/ConsentDialogs.h"
#include "platform/mobile/LocalBrowser.h"
#include "platform/mobile/RegionStatus.h"

namespace vellora {
namespace {

class SettingsEntriesTest : public testsupport::EngineTest {
protected:
    // The entry on a panel that starts as `shown`, started.
    GDPRSettingsManager& Entry(bool shown) {
        engine::Node& panel = TestScene().CreateRoot("GDPRPanel");
        panel.SetActive(shown);
        auto& entry = TestScene().CreateRoot("Privacy").AddComponent<GDPRSettingsManager>();
        // Set before the tests run their first frame, so the entry has its panel when it starts.
        entry.GDPRPanel = &panel;
        return entry;
    }
    // Counts the region checks made so far, so that a test can compare the counts before and after
    // a step.
    static std::size_t RegionQuestions() {
        return platform::RegionStatus::Current().Control().CallsOf("CheckEEARegionStatus").size();
    }
};

TEST_F(SettingsEntriesTest, ThePrivacyEntryIsShownOnlyWhereTheRegionMayBeTheArea) {
    // Each panel starts in the opposite of its expected state, so a row passes only if the entry
    // really switches it. Unknown shows the panel just as InEEA does.
    const struct {
        const char* status;
        bool startsShown;
        bool shown;
    } cases[] = {{"NotInEEA", true, false}, {"Unknown", false, true}, {"InEEA", false, true}};
    for (const auto& c : cases) {
        scope.Configure({{platform::RegionStatus::ConfigKey, c.status}});
        GDPRSettingsManager& entry = Entry(c.startsShown);
        Frames(3);
        EXPECT_EQ(entry.GDPRPanel->ActiveSelf(), c.shown) << c.status;
        // The instance would carry its region into the next row, and Unknown would then be judged
        // by the NotInEEA of the first. The frame after it lets the destruction take effect.
        engine->Destroy(GeoIpLocation::Instance().GetNode());
        Frames(1);
    }
}

TEST_F(SettingsEntriesTest, AKnownRegionIsUsedWithoutAskingAgainAndTheButtonReopensTheDialog) {
    scope.Configure({{platform::RegionStatus::ConfigKey, "InEEA"}});
    GeoIpLocation::Instance();
    Frames(2);
    ASSERT_EQ(GeoIpLocation::IsEEA(), true);
    const std::size_t asked = RegionQuestions();
    // The configuration now contradicts the region already known. A panel that shows while the
    // count stays the same proves that the entry used the held answer.
    scope.Configure({{platform::RegionStatus::ConfigKey, "NotInEEA"}});
    GDPRSettingsManager& entry = Entry(false);
    Frames(2);
    EXPECT_TRUE(entry.GDPRPanel->ActiveSelf());
    EXPECT_EQ(RegionQuestions(), asked);

    entry.ButtonClick();
    ASSERT_EQ(platform::ConsentDialogs::Current().Shown().size(), 1u);
    EXPECT_TRUE(platform::ConsentDialogs::Current().Shown()[0].dismissible);
}

TEST_F(SettingsEntriesTest, ThePrivacyPolicyEntryOpensTheConfiguredPage) {
    // Put into the scope as the platform's browser, so the address that the entry opens can be
    // read from its visits.
    auto browser = scope.Use<platform::Browser>(std::make_shared<platform::LocalBrowser>(""));
    scope.Configure({{PrivacyManager::PrivacyPolicyUrlKey, "https://maker.test/privacy"}});
    TestScene().CreateRoot("Policy").AddComponent<PrivacyPolicySettingsManager>().OpenPrivacyPolicy();
    ASSERT_EQ(browser->Visits().size(), 1u);
    EXPECT_EQ(browser->Visits()[0].url, "https://maker.test/privacy");
}

}  // namespace
}  // namespace vellora
