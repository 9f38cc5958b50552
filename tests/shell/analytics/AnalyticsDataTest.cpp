/*
 * Checks the analytics tables and containers as plain data, without starting an engine. The first
 * two tests pin down the fixed tables: 78 events, their wire names and the services they are sent
 * to. The last two build a settings object or container, call it, and read back both its state and
 * the errors it logged. Each test makes its own objects, so the order of the tests does not
 * matter.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "shell/analytics/ANALYTICS_EVENTS.h"
#include "shell/analytics/QAnalyticsConstants.h"
#include "shell/analytics/QAnalyticsEventContainer.h"
#include "shell/analytics/QAnalyticsEventSettings.h"
#include "shell/analytics/QAnalyticsProjectSetting.h"

namespace vellora {
namespace {

using E = ANALYTICS_EVENTS;

TEST(AnalyticsDataTest, WireNamesAreTheEventNamesInLowerCase) {
    EXPECT_EQ(QAnalyticsConstants::NoOfEvents(), 78);
    const struct {
        ANALYTICS_EVENTS event;
        const char* name;
    } cases[] = {
        {E::TUTORIAL_BEGIN, "tutorial_begin"},
        {E::TOTAL_DAYES_PLAYED, "total_dayes_played"},
        {E::LOADING_TIME, "loading_time"},
        {E::VELLORA_COIN_CHANGE, "vellora_coin_change"},
        {E::SET_LANGUAGE, "set_language"},
        {E::Feed_TUTORIAL_BEGIN, "feed_tutorial_begin"},
        {E::Feed_TUTORIAL_COMPLETE, "feed_tutorial_complete"},
        {E::NEW_RESOURCE_EVENT, "new_resource_event"},
        {E::APPLICATION_QUIT, "application_quit"},
        {E::IAP_PURCHASE_DONE_POPUP_VISIBLE, "iap_purchase_done_popup_visible"},
    };
    for (const auto& c : cases) EXPECT_EQ(QAnalyticsConstants::GetEventName(static_cast<int>(c.event)), c.name);
    EXPECT_EQ(static_cast<int>(E::IAP_PURCHASE_DONE_POPUP_VISIBLE), 77);

    const auto& names = QAnalyticsConstants::eventNames();
    // The set drops duplicates, so a size of 78 means no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 78u) << "no two events share a wire name";
    // Both neighbours of the valid range 0 to 77 give an empty name instead of failing.
    EXPECT_EQ(QAnalyticsConstants::GetEventName(-1), "");
    EXPECT_EQ(QAnalyticsConstants::GetEventName(78), "");
}

TEST(AnalyticsDataTest, EveryEventGoesToTheFiveServicesByDefault) {
    const QAnalyticsEventSettings settings;
    ASSERT_EQ(settings.QAnalyticsEventCount(), 78);
    // Vectors compare element by element, so the order of the services matters here as well as
    // which ones are present.
    const std::vector<ANALYTICS_SERVICE> five = {
        ANALYTICS_SERVICE::ENGINE_ANALYTICS, ANALYTICS_SERVICE::FIREBASE_CRASHLYTICS, ANALYTICS_SERVICE::SMARTLOOK,
        ANALYTICS_SERVICE::GAME_ANALYTICS, ANALYTICS_SERVICE::FACEBOOK_ANALYTICS};
    for (int event = 0; event < 78; ++event) EXPECT_EQ(settings.GetAnalyticsEvent(event)->sendEventTo, five);
    EXPECT_EQ(settings.GetAnalyticsEvent(10)->eventName, "total_dayes_played");
    EXPECT_EQ(settings.GetAnalyticsEvent(78), nullptr);
    EXPECT_EQ(settings.GetAnalyticsEvent(-1), nullptr);
}

TEST(AnalyticsDataTest, ServiceFlagsOutsideTheProjectSettingsReadAsInactive) {
    QAnalyticsProjectSetting project;
    testsupport::LogCapture log;
    EXPECT_TRUE(project.IsServiceActive(4));
    EXPECT_FALSE(project.IsServiceActive(5));  // BRX_ANALYTICS has no adapter
    // Index 5 is inside the range and merely inactive, so it logs nothing; this separates it from
    // 6 and -1 below.
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FALSE(project.IsServiceActive(6));
    EXPECT_FALSE(project.IsServiceActive(-1));
    // Two copies of the message are expected, one for 6 and one for -1.
    EXPECT_EQ(log.Errors(), std::vector<std::string>(
                                2, "[QAnalytics]: Array out of bound! check QAnalyticsProjectSetting array!"));
    project.DeactivateAllServices();
    EXPECT_FALSE(project.IsServiceActive(0));
}

TEST(AnalyticsDataTest, ContainerEntriesGrowOnlyUnderTheirOwnEvent) {
    QAnalyticsEventContainer container;
    testsupport::LogCapture log;
    container.AddInt("pack", E::LEVEL_PACK_PURCHASED, "level", 4);
    container.AddString("pack", E::LEVEL_PACK_PURCHASED, "name", "Beach");
    // The key is already held under another event, so this value is refused and accounts for the
    // one error checked at the end.
    container.AddString("pack", E::LOGIN, "ignored", "x");
    // The value changes type as well, from the int 4 to the float 5.5.
    container.AddFloat("pack", E::LEVEL_PACK_PURCHASED, "level", 5.5f);  // a held name takes the new value
    container.AddResourceFlowType("spend", E::NEW_RESOURCE_EVENT, "flowType", RESOURCE_FLOW_TYPE::SINK);
    // This entry starts with no parameter map at all, so the AddInt that follows has to create one
    // before it can store its value.
    container.analyticsEventCall["bare"] = AnalyticsEventEntry{E::SHOP_PANEL_OPEN, std::nullopt};
    container.AddInt("bare", E::SHOP_PANEL_OPEN, "from", 1);

    const AnalyticsEventEntry* pack = container.GetAnalyticsEventEntry("pack");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->analyticsEvent, E::LEVEL_PACK_PURCHASED);
    EXPECT_EQ(*pack->perameter, (AnalyticsParameters{{"level", 5.5f}, {"name", std::string("Beach")}}));
    // A flow type is stored as a number and a name together, here 2 and "SINK".
    EXPECT_EQ(*container.GetAnalyticsEventEntry("spend")->perameter,
              (AnalyticsParameters{{"flowType", platform::AnalyticsEnumValue{2, "SINK"}}}));
    EXPECT_EQ(*container.GetAnalyticsEventEntry("bare")->perameter, (AnalyticsParameters{{"from", 1}}));
    EXPECT_TRUE(container.IsContainKey("spend"));
    EXPECT_FALSE(container.IsContainKey("other"));
    EXPECT_EQ(container.GetAnalyticsEventEntry("other"), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"[QAnalytics] Entry exists with different analytics event!"});
}

}  // namespace
}  // namespace vellora
