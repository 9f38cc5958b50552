/*
 * Plays the travel minigame twice inside the test's own process, with a purchase in the shop
 * between the trips. Play feeds script text to a headless driver on the fixture's engine, renderer
 * and clock; Trip goes from the map to the upload, and the remaining helpers read the screen, the
 * popups and the post queue. The stored choice, the paid tier, the player's money and the queue
 * carry over from step to step, so the steps of the test depend on their order.
 */
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/VLPlayerData.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "minigames/travel/TravelAnimationManager.h"
#include "minigames/travel/TravelPanelManager.h"
#include "platform/settings/Settings.h"
#include "platform/views/PopupRecord.h"
#include "posting/queue/PostQueueManager.h"
#include "posting/records/TravelPostData.h"
#include "scenes/boot/GameDataAssets.h"
#include "social/drawer/MenuWithFriends.h"
#include "vellora/HeadlessDriver.h"

namespace vellora {
namespace {

// Two trips from the travel button to the queued travel post, the second one paid in the shop's verified
// section: the real main menu on the real local services, the player's part played by the headless driver,
// past the guided tutorials.
class TravelEndToEndTest : public testsupport::MenuWithFriends {
protected:
    TravelEndToEndTest() {
        auto renderer = engine::Renderer::CreateOffscreen(540, 960);
        // The plain pointer is taken before the move, because the engine owns the renderer
        // afterwards; Play still needs it for the driver.
        shown = renderer.get();
        engine->SetRenderStage(std::move(renderer));
        platform::Settings::Current().SetInt("isTutorialPaused", 1);
    }

    void Play(const std::string& script) {
        std::istringstream in(script);
        // Each script gets a new driver, but engine, clock and streams are shared, so a script
        // goes on where the last one stopped and `err` gathers the messages of all of them.
        ASSERT_EQ(HeadlessDriver(*engine, *shown, *clock, out, err).Run(in), 0) << err.str();
    }
    bool Interactable(const std::string& path) {
        engine::Node& node = At(path);
        // A button below a hidden parent counts as not interactable, whatever its own state.
        return node.ActiveInHierarchy() && node.GetComponent<engine::Button>()->Interactable();
    }
    const platform::PopupRecord* Shown(const std::string& name) {
        const auto& popups = platform::Views::Current().Popups();
        // Searches from the back, so of two shown popups with the same name the later one is
        // found; records that are no longer shown are passed over.
        for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
            if ((*it)->templateName == name && (*it)->shown) return it->get();
        }
        return nullptr;
    }

    // On the map: three distinct countries and Go not yet to be tapped; then country 1, Go, the journey, a
    // photo and the compose panel's first of four captions, uploaded.
    void Trip() {
        ASSERT_TRUE(Visible("SelectCountryPanel"));
        std::set<std::string> names;
        for (int i = 0; i < 3; ++i) names.insert(TextAt(Map + "Content/Countries/Country" + std::to_string(i) + "/Label"));
        // Equal labels would collapse in the set. An empty label could still be one of the three,
        // which the next line rules out.
        EXPECT_EQ(names.size(), 3u);
        EXPECT_FALSE(names.count(""));
        EXPECT_FALSE(Interactable(Map + "Content/GoButton"));
        Play("tap " + Map + "Content/Countries/Country1\nwait 0.2\ntap " + Map + "Content/GoButton\nwait 7\n");
        const auto* journey = At("MainMenu/TransitionAnimationsPanel").GetComponent<TravelAnimationManager>();
        // The stage has a node for each figure, and the photo has to be tapped under the one that
        // made this journey: index 0 is "Male", any other "Female".
        const std::string figure = journey->GenderIndex() == 0 ? "Male" : "Female";
        Play("tap MainMenu/TransitionAnimationsPanel/Content/Stage/" + figure + "/Photos/Photo2\nwait 0.5\n");
        ASSERT_TRUE(Visible("UploadImagePanel"));
        Play("tap " + Compose + "Content/CaptionButton\nwait 0.5\n");
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(TextAt(std::string(Drawer) + "CommentPanel/Options/Option" + std::to_string(i) + "/Label").empty());
        }
        // The caption is chosen and confirmed before the upload, which puts the post into the
        // queue.
        Play("tap " + std::string(Drawer) + "CommentPanel/Options/Option0\n"
             "tap " + std::string(Drawer) + "CommentPanel/TopFields/CompleteButton\nwait 0.5\n"
             "tap " + Compose + "Content/UploadButton\nwait 0.5\n");
    }
    // The post in `slot` is the travel post of the stored choice.
    void ExpectStoredChoiceIn(int slot) {
        const auto post = PostQueueManager::Instance().Slot(slot).PostData();
        ASSERT_TRUE(post) << post.Error();
        EXPECT_EQ(post->type, UserPostType::travel);
        const TravelData& travel = GameDataAssets::Travel().catalogue;
        // Compares JSON text with the catalogue's current choice, so call this right after the
        // trip whose post is checked, before another choice is made.
        EXPECT_EQ(post->postData, (TravelPostData{travel.CurrentImageIndex(), travel.CurrentCountryIndex()}).ToJsonText());
        EXPECT_EQ(post->comments.size(), 4u);
    }
    int VerifiedComments(int slot) {
        const auto post = PostQueueManager::Instance().Slot(slot).PostData();
        int verified = 0;
        // Each verified comment adds one, so the result runs from 0 to the number of comments.
        for (const auto& comment : post->comments) verified += comment.verified;
        return verified;
    }

    const std::string Map = "MainMenu/SelectCountryPanel/";
    const std::string Compose = "MainMenu/UploadImagePanel/";
    const std::string Sections = "MainMenu/ShopPanel/Content/Packs/Content/";
    engine::Renderer* shown = nullptr;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(TravelEndToEndTest, ATripAndAPaidVerifiedTripArePostedAndTheVerifiedOnePaysItsTier) {
    // Leaves the game on the map, where Trip begins.
    Play("tap MainMenu/BottomPanel/UploadButton\nwait 0.5\ntap MainMenu/UploadPanel/Content/Games/Travel\nwait 0.5\n");
    Trip();
    ExpectStoredChoiceIn(0);
    EXPECT_LE(VerifiedComments(0), 3);  // a draw below level 5

    // The first money pack, bought through the store sheet, covers the top tier at level 1.
    Play("tap MainMenu/BottomPanel/ShopButton\nwait 0.5\n"
         "tap " + Sections + "MoneyPacks/Row0/Pack0/Card/BuyButton\nwait 0.2\n"
         "tap MainMenuPopups/StoreSheet/Card/BuyButton\nwait 0.5\n");
    ASSERT_TRUE(platform::Views::Current().PressPopupButton("IAPPopUp", 0));
    Play("wait 0.5\n");
    VLPlayerData& player = GameDataAssets::PlayerData();
    // Read after the money pack has been credited and before the tier is bought, so that the later
    // difference is the tier's price alone.
    const int money = player.PremiumCurrency();
    // Tier 4 here is the tile "Verified4" below and the reward TravelV4; the price also depends on
    // the player's level.
    const int price = GameDataAssets::Shop().GetVerifiedPremiumAmount(4, VLPlayerData::GetPlayerLevel());
    ASSERT_GE(money, price);
    Play("tap MainMenu/ShopPanel/Content/Tabs/Row0/VerifiedTab\nwait 0.2\ntap " + Sections + "Verified4\nwait 0.5\n");
    const auto* offer = Shown("BuyTravelGamePopUp");
    // Stops the test before the labels of a popup that never came up are read.
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->labels, std::vector<std::string>{std::to_string(price)});
    ASSERT_TRUE(platform::Views::Current().PressPopupButton("BuyTravelGamePopUp", 0));
    Play("wait 0.5\n");
    EXPECT_EQ(player.PremiumCurrency(), money - price);  // charged what it showed
    // The paid tier waits here for the next trip. Once that trip's post is queued the value is
    // empty again, so one payment covers one post.
    EXPECT_EQ(TravelPanelManager::KeptVerifiedTier(), RewardType::TravelV4);

    // Accepting the offer has already opened the map, which Trip asserts first.
    Trip();
    ExpectStoredChoiceIn(1);
    // All four captions are verified, where the unpaid trip could reach three at most.
    EXPECT_EQ(VerifiedComments(1), 4);
    EXPECT_EQ(PostQueueManager::Instance().Slot(1).RewardType, RewardType::TravelV4);
    EXPECT_EQ(TravelPanelManager::KeptVerifiedTier(), std::nullopt);

    EXPECT_TRUE(Visible("UploadPanel"));  // the upload went back to the hub
    // 172,800 seconds are 48 hours, enough for the post in slot 1 to be uploaded; its reward can
    // then be collected.
    Play("clock +172800\nwait 1.5\n");
    ASSERT_EQ(PostQueueManager::Instance().Slot(1).Status(), QueuedPost::QueuedPostStatus::UPLOADED);
    Play("tap MainMenu/UploadPanel/Content/Slots/Slot1/Actions/Collect\nwait 1\n");
    EXPECT_EQ(PostQueueManager::Instance().CurrentlyRewardedPostIndex(), 1);
    EXPECT_TRUE(Visible("UploadedImagePanel"));
}

}  // namespace
}  // namespace vellora
