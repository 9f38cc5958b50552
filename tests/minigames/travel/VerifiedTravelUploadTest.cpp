/*
 * Buys verified travel posts and follows each purchase from the popup through the charge to the
 * queued post. A purchase takes premium currency, keeps the paid tier and opens the map; the next
 * travel post put in the queue takes that tier and clears it. The shop section and the shop that
 * charges share one player and one price table, so a test reads the effect from the player, the
 * last popup, the kept tier and the queue slot. The kept tier is also a stored setting, which one
 * test writes directly.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/services/Global.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "minigames/travel/TravelPanelManager.h"
#include "minigames/travel/VerifiedTravelShop.h"
#include "platform/views/PopupRecord.h"
#include "posting/queue/PostQueueFixture.h"
#include "progression/shop/VLShopManager.h"

namespace vellora::testing {
namespace {

using Labels = std::vector<std::string>;

// The shop's verified section over the shipped prices, the shop that takes the money, and the queue (with a
// travel catalogue double) that the paid post goes into; the content is loaded and the player is at level 1.
class VerifiedTravelUploadTest : public PostQueueTest {
protected:
    // The label counts match the lists the tests compare: one price in the buy popup, two texts in
    // the wait popup, one text in the store popup.
    VerifiedTravelUploadTest() {
        engine::Node& canvas = TestScene().CreateRoot("Canvas");
        AddTemplate(canvas, VerifiedTravelShop::BuyPopupName, 1, 2);
        AddTemplate(canvas, VerifiedTravelShop::WaitPopupName, 2, 2);
        AddTemplate(canvas, VLShopManager::StorePopupName, 1, 7);
        shop.playerData = &player;
        shop.shopData = &prices;
        verified.shopData = &prices;
        // The map is only counted, so a test has to queue the travel post itself after a purchase.
        verified.openMap = [this] { ++mapsOpened; };
        Global::isRemoteAssetsLoaded = true;
        StartQueue();
    }
    // The flag is global and outlives the fixture, so it is put back for the tests that follow.
    ~VerifiedTravelUploadTest() override { Global::isRemoteAssetsLoaded = false; }

    void AddTemplate(engine::Node& canvas, const std::string& name, int labels, int buttons) {
        engine::Node& root = canvas.AddChild(name);
        auto& popup = views->RegisterTemplate(name, root);
        for (int i = 0; i < labels; ++i) popup.AddLabelSlot(root.AddChild("L" + std::to_string(i)).AddComponent<engine::Text>());
        for (int i = 0; i < buttons; ++i) popup.AddButtonSlot(root.AddChild("B" + std::to_string(i)).AddComponent<engine::Button>());
    }
    // Needs at least one popup to have been shown, because back() on an empty list is undefined.
    const platform::PopupRecord& LastPopup() const { return *views->Popups().back(); }
    // Keeps the result of PostData for the whole count, so both iterators come from the same
    // comment list.
    int VerifiedComments(int slot) const {
        const auto post = queue->Slot(slot).PostData();
        return static_cast<int>(std::count_if(post->comments.begin(), post->comments.end(),
                                              [](const UserComment& comment) { return comment.verified; }));
    }
    // Replaces the queue alone; the player, the shops and the scene live on. One frame runs
    // between destroying the old node and starting the new queue. Slots must be read again through
    // queue afterwards.
    void Restart() {
        engine::Engine::Current().Destroy(queue->GetNode());
        Frames(1);
        StartQueue();
    }

    VLShopData prices = VLShopData::Load(DataFolder::Find() / VLShopData::DataFile);
    VLShopManager& shop = TestScene().CreateRoot("Shop").AddComponent<VLShopManager>();
    VerifiedTravelShop& verified = TestScene().CreateRoot("Verified").AddComponent<VerifiedTravelShop>();
    int mapsOpened = 0;
};

TEST_F(VerifiedTravelUploadTest, EachTierChargesThePriceItShowsAndItsPostBringsThatManyVerifiedComments) {
    // Nothing is added inside the loop, so this sum has to cover all four tiers together.
    player.PremiumCurrency(2000);
    for (int index = 0; index < 4; ++index) {
        const int price = prices.VerifiedUploadPacks[static_cast<std::size_t>(index)].InitialPremiumCost;
        verified.VerifiedUploadBuyClicked(index);
        ASSERT_EQ(LastPopup().templateName, VerifiedTravelShop::BuyPopupName);
        EXPECT_EQ(LastPopup().labels, Labels{std::to_string(price)});
        // Read after the popup opens, so the difference checked below is what the button press
        // alone takes.
        const int before = player.PremiumCurrency();
        ASSERT_TRUE(views->PressPopupButton(VerifiedTravelShop::BuyPopupName, 0));
        EXPECT_EQ(player.PremiumCurrency(), before - price) << index;
        EXPECT_EQ(mapsOpened, index + 1);
        // Counts up from TravelV1, so index 0 gives TravelV1 and index 3 gives TravelV4; this
        // relies on the enumerators being consecutive.
        const auto tier = static_cast<RewardType>(static_cast<int>(RewardType::TravelV1) + index);
        EXPECT_EQ(TravelPanelManager::KeptVerifiedTier(), tier);

        ASSERT_TRUE(queue->QueuePost(UserPostType::travel));
        // The queue is not reset between tiers, so the post of round index lies in slot index.
        EXPECT_EQ(queue->Slot(index).RewardType, tier);  // tier 4 at level 1 too: no draw, no cap
        EXPECT_EQ(VerifiedComments(index), index + 1);
        EXPECT_EQ(TravelPanelManager::KeptVerifiedTier(), std::nullopt);  // one post per purchase
    }
}

TEST_F(VerifiedTravelUploadTest, NothingIsChargedWhileTheDataLoadsWithoutAFreeSlotOrWithTooLittleMoney) {
    const struct {
        const char* why;
        bool loaded;
        int queued;
        int money;
        const char* popup;
        Labels labels;
    } cases[] = {
        {"loading", false, 0, 1000, VerifiedTravelShop::WaitPopupName, {"Please Wait, Game Data is Loading", "Wait"}},
        {"queue full", true, 4, 1000, VerifiedTravelShop::WaitPopupName,
         {"You Don't have any free upload slot!", "Try Later"}},
        {"short", true, 0, 10, VLShopManager::StorePopupName, {"You need 20 more money"}},
    };
    // Queue, flag and money are set afresh for each case. The kept tier and the map count are not,
    // since no case may change them.
    for (const auto& c : cases) {
        queue->ResetQueue();
        // Memes fill the slots without involving the travel tier; four of them leave no room.
        for (int i = 0; i < c.queued; ++i) ASSERT_TRUE(queue->QueuePost(UserPostType::meme));
        Global::isRemoteAssetsLoaded = c.loaded;
        player.PremiumCurrency(c.money);
        // Purchases directly, without the buy popup, so the last popup is the refusal. In the
        // short case the player holds 10 and is asked for 20 more, which makes the first tier cost
        // 30.
        verified.PurchaseTravelPhoto(0);
        EXPECT_EQ(player.PremiumCurrency(), c.money) << c.why;
        EXPECT_EQ(TravelPanelManager::KeptVerifiedTier(), std::nullopt) << c.why;
        EXPECT_EQ(mapsOpened, 0) << c.why;
        EXPECT_EQ(LastPopup().templateName, c.popup) << c.why;
        EXPECT_EQ(LastPopup().labels, c.labels) << c.why;
    }
}

TEST_F(VerifiedTravelUploadTest, APaidTierOutlastsRestartsBeforeTheUploadAndBeforeTheCollect) {
    TravelPanelManager::KeepVerifiedTier(RewardType::TravelV4);
    Restart();
    ASSERT_TRUE(queue->QueuePost(UserPostType::meme));  // another kind leaves the tier to the travel post
    EXPECT_EQ(TravelPanelManager::KeptVerifiedTier(), RewardType::TravelV4);
    ASSERT_TRUE(queue->QueuePost(UserPostType::travel));
    Restart();
    // The meme took slot 0, so the travel post is in slot 1, read here from the queue started
    // after it was added.
    EXPECT_EQ(queue->Slot(1).RewardType, RewardType::TravelV4);
    EXPECT_EQ(VerifiedComments(1), 4);
}

TEST_F(VerifiedTravelUploadTest, AKeptValueThatIsNoPaidTravelTierLeavesTheTierToTheDraw) {
    for (int stored : {12, 20, 15, -4}) {
        queue->ResetQueue();
        // Writes the setting directly, so the value does not pass through KeepVerifiedTier and has
        // to be rejected when the post reads it.
        platform::Settings::Current().SetInt(TravelCatalogue::VerifiedRewardTypeKey, stored);
        ASSERT_TRUE(queue->QueuePost(UserPostType::travel));
        // Distance from TravelV0, which is also the number of verified comments expected: 0 for
        // TravelV0, 3 for TravelV3.
        const int tier = static_cast<int>(queue->Slot(0).RewardType) - static_cast<int>(RewardType::TravelV0);
        EXPECT_GE(tier, 0) << stored;
        EXPECT_LE(tier, 3) << stored;  // a draw at level 1 never gives 4
        EXPECT_EQ(VerifiedComments(0), tier) << stored;
    }
}

}  // namespace
}  // namespace vellora::testing
