/*
 * Checks what a post pays, which events it sends and which popup shows the result. The fixture
 * fills the reward tables with amounts that reveal their kind and tier, and connects the manager
 * to a player, a display record and popup templates. SavePostReward works out the amounts, keeps
 * them on the manager and pays the player; PostRewardPopup then shows those kept amounts, so it
 * comes second. BoostRewardPopup pays and shows in a single call.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/util/LargeNumberHelper.h"
#include "progression/rewards/PostReward.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "posting/gallery/VLGalleryManager.h"
#include "shell/ShellServicesFixture.h"
#include "shell/tutorial/TutorialController.h"

namespace vellora {
namespace {

// A row whose amounts tell kind and tier apart: kind base + tier.
MiniGameRewardStruct TellingRow(int base) {
    MiniGameRewardStruct row;
    row.RewardMultiplier = 20.0f;
    // With base 1000, travel at tier 3 gives 1000 + 300 + 3 = 1303. The hundreds tell the kind and
    // the last digit the tier, so a mixed-up lookup shows in the number.
    for (int tier = 0; tier < 5; ++tier) {
        const auto at = static_cast<std::size_t>(tier);
        row.DressupRewards[at] = base + 100 + tier;
        row.MemeRewards[at] = base + 200 + tier;
        row.TravelRewards[at] = base + 300 + tier;
        row.FoodRewards[at] = base + 400 + tier;
    }
    return row;
}

class VLGalleryManagerTest : public testing::ShellServicesTest {
protected:
    VLGalleryManagerTest() {
        // The reward manager is a shared instance that outlives a single test, so each test points
        // it at its own player and writes the rows again. Gold starts at 1000 and followers at
        // 2000, both under entry 1 to go with the player level set below.
        RewardManager& rewards = RewardManager::Instance();
        rewards.playerData = &player;
        rewards.goldRewardData.baseRewardList[1] = TellingRow(1000);
        rewards.followersRewardData.baseRewardList[1] = TellingRow(2000);
        player.PlayerLastLevel(1);
        // With the upload tutorial still open, a post would bring the guided 100 followers instead
        // of the table value.
        VLPlayerData::IsUploadFlowTutorialComplete(true);

        engine::Node& canvas = TestScene().CreateRoot("Canvas");
        // The position in this list matters: entry 1 is used for a payout of two rows and entry 2
        // for three rows with premium. Entry 0 has no template here.
        navigation.popUpName = {"Popup0", "TwoRows", "ThreeRows"};
        AddTemplate(canvas, "TwoRows", 2);
        AddTemplate(canvas, "ThreeRows", 3);
        gallery.playerData = &player;
        gallery.displayData = &display;
        gallery.iWNavigationSystem = &navigation;
        gallery.checkLevel = [this] { ++levelChecks; };
        display.TotalLikes = 120;
        display.TotalComments = 4;
        // Drops the events recorded during the setup, so a test sees only its own.
        TakeEvents();
    }

    // Label slots are added in the order in which the popup fills them: followers, coins, then
    // premium money. The only button gets index 0, which is the index a test presses.
    void AddTemplate(engine::Node& canvas, const std::string& name, int labels) {
        engine::Node& root = canvas.AddChild(name);
        auto& popup = views->RegisterTemplate(name, root);
        for (int i = 0; i < labels; ++i) {
            popup.AddLabelSlot(root.AddChild("Label" + std::to_string(i)).AddComponent<engine::Text>());
        }
        popup.AddButtonSlot(root.AddChild("Button").AddComponent<engine::Button>());
    }

    // Needs at least one popup to have been shown, as back() on an empty list is undefined.
    const platform::PopupRecord& LastPopup() const { return *views->Popups().back(); }

    std::vector<ANALYTICS_EVENTS> EventsSent() {
        // Two frames run first, so events sent during a later frame are included. Taking the
        // events also empties the record, so a second call returns only what was sent in between.
        Frames(2);
        std::vector<ANALYTICS_EVENTS> events;
        for (const auto& sent : TakeEvents()) events.push_back(sent.event);
        return events;
    }

    VLPlayerData player;
    VLDisplayImageData display;
    VLNavigationSystem& navigation = TestScene().CreateRoot("Navigation").AddComponent<VLNavigationSystem>();
    VLGalleryManager& gallery = TestScene().CreateRoot("Gallery").AddComponent<VLGalleryManager>();
    int levelChecks = 0;
};

TEST_F(VLGalleryManagerTest, APostPaysItsTableValuesAndIsCountedByKind) {
    // In these rows the verified comments gained equal the tier, for example 3 for TravelV3. The
    // member pointer's type, const and without arguments, picks the getter of each counter.
    const struct {
        RewardType type;
        ANALYTICS_EVENTS kindEvent;
        std::int32_t (VLPlayerData::*counter)() const;
        int verified;
    } cases[] = {
        {RewardType::TravelV3, ANALYTICS_EVENTS::TRAVEL_POST_UPLOADED, &VLPlayerData::verifiedShopPost, 3},
        {RewardType::MemeV0, ANALYTICS_EVENTS::MEME_POST_UPLOADED, &VLPlayerData::freePost, 0},
        {RewardType::FoodV1, ANALYTICS_EVENTS::FOOD_POST_UPLOADED, &VLPlayerData::taskPost, 1},
        {RewardType::DressupV4, ANALYTICS_EVENTS::DRESS_POST_UPLOADED, &VLPlayerData::gamePost, 4},
    };
    int questsRewarded = 0;
    gallery.questRewarded = [&] { ++questsRewarded; };
    for (const auto& c : cases) {
        SCOPED_TRACE(PostReward::Name(c.type));
        const auto reward = *PostReward::From(c.type);
        // The player carries over from case to case, so the checks compare against the values from
        // just before the post and not against fixed totals.
        const std::uint64_t followers = player.follower();
        const std::int32_t coins = player.NormalCurrency();
        const std::int32_t counted = (player.*c.counter)();
        const std::int32_t verified = player.totalVerifiedComments();
        const std::int32_t posts = player.post();

        ASSERT_TRUE(gallery.SavePostReward(c.type, false));
        // Mirrors the offsets of TellingRow. TravelV3 has offset 300 and tier 3, so it must pay
        // 1303 coins and 2303 followers.
        const int kindBase = reward.kind == UserPostType::dressup ? 100
                             : reward.kind == UserPostType::meme ? 200
                             : reward.kind == UserPostType::travel ? 300
                                                                   : 400;
        EXPECT_EQ(gallery.creditAmount, 1000 + kindBase + reward.tier);
        EXPECT_EQ(gallery.followerAmount, 2000 + kindBase + reward.tier);
        EXPECT_EQ(player.follower(), followers + static_cast<std::uint64_t>(gallery.followerAmount));
        EXPECT_EQ(player.NormalCurrency(), coins + gallery.creditAmount);
        EXPECT_EQ((player.*c.counter)(), counted + 1);
        EXPECT_EQ(player.totalVerifiedComments(), verified + c.verified);
        EXPECT_EQ(player.post(), posts + 1);

        const auto events = EventsSent();
        EXPECT_NE(std::find(events.begin(), events.end(), ANALYTICS_EVENTS::POST_UPLOADED), events.end());
        EXPECT_NE(std::find(events.begin(), events.end(), c.kindEvent), events.end());
    }
    // Counted over the whole loop: just one of the four posts may report a rewarded quest.
    EXPECT_EQ(questsRewarded, 1);
}

TEST_F(VLGalleryManagerTest, TheUploadReportCarriesTheShownTotalsAndTheTypeName) {
    ASSERT_TRUE(gallery.SavePostReward(RewardType::DressupV2, true));
    Frames(2);
    const auto sent = TakeEvents();
    const auto report = std::find_if(sent.begin(), sent.end(), [](const testing::SentEvent& event) {
        return event.event == ANALYTICS_EVENTS::POST_UPLOADED;
    });
    ASSERT_NE(report, sent.end());
    // Dress-up at tier 2 gives 1000 + 100 + 2 = 1102 coins and 2102 followers, and the likes and
    // comments are those of the display record. The number types are spelled out because a value
    // held as another type would not compare equal.
    const AnalyticsParameters expected{{"type", std::string("DressupV2")}, {"likes", std::uint64_t{120}},
                                       {"comments", std::uint64_t{4}},     {"credit", std::int32_t{1102}},
                                       {"followers", std::int32_t{2102}},  {"boost", true}};
    EXPECT_EQ(report->parameters, expected);
}

TEST_F(VLGalleryManagerTest, TheGuidedFirstPostBringsAHundredFollowersUnlessTutorialsAreOff) {
    VLPlayerData::IsUploadFlowTutorialComplete(false);
    ASSERT_TRUE(gallery.SavePostReward(RewardType::FoodV0, false));
    EXPECT_EQ(gallery.followerAmount, 100);
    EXPECT_EQ(player.follower(), 100u);

    TutorialController::SetTutorialPaused(true);
    ASSERT_TRUE(gallery.SavePostReward(RewardType::FoodV0, false));
    // With tutorials paused the table applies again: 2000 + 400 for food + 0 for the tier.
    EXPECT_EQ(gallery.followerAmount, 2400);
}

TEST_F(VLGalleryManagerTest, ARewardTypeThatIsNoPostRewardPaysNothing) {
    testsupport::LogCapture log;
    const std::int32_t coins = player.NormalCurrency();
    // Covers no type at all, the explicit NoReward, and numbers below and above the enum. Each
    // must return false and log one error, which makes four, without touching the player or
    // sending an event.
    for (const std::optional<RewardType> type :
         {std::optional<RewardType>(), std::optional(RewardType::NoReward), std::optional(static_cast<RewardType>(-3)),
          std::optional(static_cast<RewardType>(77))}) {
        EXPECT_FALSE(gallery.SavePostReward(type, false));
    }
    EXPECT_EQ(player.post(), 0);
    EXPECT_EQ(player.NormalCurrency(), coins);
    EXPECT_EQ(player.follower(), 0u);
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_TRUE(EventsSent().empty());
}

TEST_F(VLGalleryManagerTest, ThePopupOfThePayOutHasTwoRowsOrThreeWithPremium) {
    ASSERT_TRUE(gallery.SavePostReward(RewardType::MemeV1, false));
    // Discards the events of the payment, so the check below sees only those the popup sends.
    TakeEvents();
    gallery.PostRewardPopup();
    EXPECT_EQ(LastPopup().templateName, "TwoRows");
    // Meme at tier 1 pays 2201 followers and 1201 coins, which the popup shortens to 2.2K and
    // 1.2K.
    EXPECT_EQ(LastPopup().labels, (std::vector<std::string>{"<color=#000000>2.2K</color>\nFollowers",
                                                             "<color=#000000>1.2K</color>\nVellora Coin"}));
    EXPECT_EQ(EventsSent(), (std::vector<ANALYTICS_EVENTS>{ANALYTICS_EVENTS::NEW_RESOURCE_EVENT}));

    // Must be set before SavePostReward, which pays it out together with the rest. A nonzero
    // amount adds the third row and a second resource event.
    gallery.premiumCreditAmount = 25;
    const std::int32_t premium = player.PremiumCurrency();
    ASSERT_TRUE(gallery.SavePostReward(RewardType::MemeV1, false));
    EXPECT_EQ(player.PremiumCurrency(), premium + 25);
    TakeEvents();
    gallery.PostRewardPopup();
    EXPECT_EQ(LastPopup().templateName, "ThreeRows");
    ASSERT_EQ(LastPopup().labels.size(), 3u);
    EXPECT_EQ(LastPopup().labels[2], "<color=#000000>25</color>\nVellora Money");
    EXPECT_EQ(EventsSent(), (std::vector<ANALYTICS_EVENTS>{ANALYTICS_EVENTS::NEW_RESOURCE_EVENT,
                                                            ANALYTICS_EVENTS::NEW_RESOURCE_EVENT}));

    // The level check waits for the player to close the popup; showing it is not enough.
    EXPECT_EQ(levelChecks, 0);
    ASSERT_TRUE(views->PressPopupButton("ThreeRows", 0));
    EXPECT_EQ(levelChecks, 1);
    EXPECT_TRUE(LastPopup().hidden);
}

TEST_F(VLGalleryManagerTest, ABoostPaysOnlyItsExtra) {
    RewardManager& rewards = RewardManager::Instance();
    const std::int32_t extraCoins = rewards.GetBoostedGoldRewardForPost(UserPostType::travel, 2);
    // The order of the numbers differs between the calls: here the tier 2 comes before the 50,
    // while BoostRewardPopup takes the 50 first.
    const std::int32_t extraFollowers = rewards.GetBoostedFollowersForPost(UserPostType::travel, 2, 50);
    // If the extra were zero, the coin check below would pass even when nothing was paid.
    ASSERT_GT(extraCoins, 0);
    const std::int32_t coins = player.NormalCurrency();
    TakeEvents();
    gallery.BoostRewardPopup(UserPostType::travel, 50, 2);
    EXPECT_EQ(player.NormalCurrency(), coins + extraCoins);
    EXPECT_EQ(player.follower(), static_cast<std::uint64_t>(extraFollowers));
    // A boost belongs to a post already made, so the post count must not move.
    EXPECT_EQ(player.post(), 0);
    EXPECT_EQ(LastPopup().templateName, "TwoRows");
    EXPECT_EQ(LastPopup().labels[1],
              "<color=#000000>" + LargeNumberHelper::LargeNumberShortner(extraCoins) + "</color>\nVellora Coin");
    Frames(2);
    int rewardEvents = 0;
    for (const auto& event : TakeEvents()) {
        if (event.event != ANALYTICS_EVENTS::NEW_RESOURCE_EVENT || !event.parameters) continue;
        // Looks only at the last parameter, so the source of the reward has to stay at the end of
        // the list. Events without parameters are skipped before this.
        if (event.parameters->back().second == AnalyticsValue(std::string("post_upload_reward"))) ++rewardEvents;
    }
    EXPECT_EQ(rewardEvents, 1);
}

TEST_F(VLGalleryManagerTest, AMissingPopupStillLetsTheLevelCheckRun) {
    testsupport::LogCapture log;
    // Without names no popup can open, and so no button can ever start the level check. The
    // manager has to run it and the gallery refresh directly.
    navigation.popUpName = {};
    int refreshed = 0;
    gallery.refreshGallery = [&] { ++refreshed; };
    gallery.PostRewardPopup();
    EXPECT_TRUE(log.Contains("Popup not exist!"));
    EXPECT_EQ(levelChecks, 1);
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(views->Popups().empty());
}

}  // namespace
}  // namespace vellora
