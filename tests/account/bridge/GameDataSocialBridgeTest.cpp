/*
 * Checks the bridge between the player data and the online services by changing one side and
 * reading the other. The fixture builds an enabled bridge with three icons, and its helpers read
 * back statistics, public properties and best shots as plain text. Changes to the player data are
 * followed by Settle before the services are read, since those writes need not have arrived at
 * once. The tests cover profile changes, likes, tutorial skipping, best shots, the shop badge and
 * a disabled bridge.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account/bridge/GameDataSocialBridge.h"
#include "account/profile/VLAvatarIconData.h"
#include "core/OnlineServicesFixture.h"
#include "core/events/EventManager.h"
#include "core/save/PlayerRecord.h"
#include "core/save/VLPlayerData.h"
#include "core/services/Global.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "posting/records/UserPost.h"
#include "progression/daily/DailyRewardManager.h"
#include "shell/bars/BottomPanelManager.h"

namespace vellora {
namespace {

// The bridge enabled on a scene with the event bus, over both services.
class GameDataSocialBridgeTest : public testsupport::OnlineServicesTest {
protected:
    // The root is inactive while the components are added and wired, so the bridge is first
    // enabled with its player data and icons in place. Avatar number 7 is set before that too,
    // which makes the bridge meet a number beyond the three icons at its start.
    GameDataSocialBridgeTest() {
        BackendAccount();
        StartedSocial();
        icons.avatarSprite = {"icon0.svg", "icon1.svg", "icon2.svg"};
        engine::Node& root = TestScene().CreateRoot("Services");
        root.SetActive(false);
        root.AddComponent<EventManager>();
        bridge = &root.AddComponent<GameDataSocialBridge>();
        bridge->playerData = &playerData;
        bridge->avatarIcons = &icons;
        playerData.AvatarNumber(7);
        root.SetActive(true);
        Frames(1);
    }

    std::string Stat(const std::string& key) {
        // Stays in place when the statistic was never written, which tells that case apart from an
        // empty value.
        std::string value = "(none)";
        backend->GetStats("client", "public", "player", backend->CurrentUser().id,
                          [&](const platform::BackendStats& stats) {
                              if (auto found = stats.find(key); found != stats.end()) value = found->second;
                          },
                          {});
        // The callback writes to the local `value` by reference, so the request has to finish
        // before the method returns.
        Settle();
        return value;
    }
    std::string Property(const std::string& key) { return GetSocialManager::Instance().GetPublicProperty(key); }
    void Publish(const std::string& id, int likes) {
        UserPost post;
        // The likes travel inside the post's JSON text, as the bridge receives only an activity
        // with an id and a text.
        post.fakeLikes = likes;
        platform::Activity activity;
        activity.id = id;
        activity.text = post.ToJsonText();
        bridge->PostCreated(activity);
    }
    std::vector<std::string> Shots() const {
        std::vector<std::string> shots;
        for (const auto& shot : playerData.BestShots().value_or(std::vector<BestShotPost>{})) {
            // Writes a slot as id:likes; a slot without an id and with no likes becomes ":0".
            shots.push_back(shot.id.value_or("") + ":" + std::to_string(shot.likes));
        }
        return shots;
    }

    VLPlayerData playerData;
    VLAvatarIconData icons;
    GameDataSocialBridge* bridge = nullptr;
};

TEST_F(GameDataSocialBridgeTest, EachChangeIsWrittenWhereItBelongs) {
    EXPECT_EQ(Global::UserAvatar, "icon0.svg") << "a stored number beyond the icons gives icon 0";

    playerData.follower(4200);
    playerData.post(3);
    playerData.AvatarNumber(2);
    playerData.username("star");
    playerData.PlayerLastLevel(4);
    Settle();
    EXPECT_EQ(Property("vellora_followers"), "4200");
    EXPECT_EQ(Property("posts_count"), "3");
    EXPECT_EQ(Property("level"), "4");
    EXPECT_EQ(Global::UserAvatar, "icon2.svg");
    EXPECT_EQ(Stat("Avatar"), "2");
    EXPECT_EQ(Stat("Alias"), "star");
    EXPECT_EQ(Stat("Level"), "4");

    // A level not above the profile's still reaches the statistic, not the property.
    playerData.PlayerLastLevel(2);
    Settle();
    EXPECT_EQ(Property("level"), "4");
    EXPECT_EQ(Stat("Level"), "2");

    auto& social = GetSocialManager::Instance();
    social.FollowingCountUpdated.Invoke(5);
    EXPECT_EQ(playerData.FriendsCount(), 5u);
    // No like has been counted yet, so this dislike would take the total below 0. After it, two
    // likes and one dislike give 1, which shows that the early dislike was not carried over as a
    // debt.
    social.PostDisliked.Invoke();
    EXPECT_EQ(playerData.TotalPostsLikedByUsers(), 0u) << "not below 0";
    social.PostLiked.Invoke();
    social.PostLiked.Invoke();
    social.PostDisliked.Invoke();
    EXPECT_EQ(playerData.TotalPostsLikedByUsers(), 1u);
}

TEST_F(GameDataSocialBridgeTest, SkippingTheTutorialsMarksAllSevenEachTime) {
    // One tutorial is complete beforehand, so the event is also tried on a record that is partly
    // done.
    VLPlayerData::IsMemeTutorialComplete(true);
    for (int time = 0; time < 2; ++time) {
        EventManager::Instance()->TriggerEvent(EVENTS::ON_SKIP_TUTORIAL);
        for (bool done : {VLPlayerData::IsDressupTutorialComplete(), VLPlayerData::IsMemeTutorialComplete(),
                          VLPlayerData::IsFoodTutorialComplete(), VLPlayerData::IsTravelTutorialComplete(),
                          VLPlayerData::IsHomeTutorialComplete(), VLPlayerData::IsUploadFlowTutorialComplete(),
                          VLPlayerData::IsFeedbackFlowTutorialComplete()}) {
            EXPECT_TRUE(done);
        }
        // Undoes one tutorial after each pass, so the second pass succeeds only if the event is
        // acted on again.
        VLPlayerData::IsFoodTutorialComplete(false);
    }
}

TEST_F(GameDataSocialBridgeTest, PublishedPostsEnterTheBestShotsByLikes) {
    // A post has to beat a slot's likes to enter it, and 0 does not beat the 0 of an empty slot.
    Publish("zero", 0);
    EXPECT_EQ(Shots(), (std::vector<std::string>{":0", ":0", ":0"})) << "0 likes beat no empty slot";

    Publish("a", 50);
    Publish("b", 40);
    // Equal likes do not displace: c has 40 like b, so it passes b by and takes the third slot.
    Publish("c", 40);
    ASSERT_EQ(Shots(), (std::vector<std::string>{"a:50", "b:40", "c:40"}));
    // 45 does not beat a's 50 but beats b's 40, so d takes b's slot. b drops out and is not moved
    // down, and c keeps its place.
    Publish("d", 45);
    EXPECT_EQ(Shots(), (std::vector<std::string>{"a:50", "d:45", "c:40"}));

    platform::Activity notAPost;
    notAPost.id = "e";
    // The text is not valid JSON, so no post can be read from it and the three slots must stay as
    // they were.
    notAPost.text = "{ not a post";
    bridge->PostCreated(notAPost);
    EXPECT_EQ(Shots(), (std::vector<std::string>{"a:50", "d:45", "c:40"}));

    // The insertion marks the record, so it is saved.
    EXPECT_TRUE(PlayerRecord::Current().Changed());
}

TEST_F(GameDataSocialBridgeTest, ADailyRewardUnlockedRaisesTheShopBadge) {
    // The count is static and not part of the fixture, so the test compares it with its value just
    // before the event.
    const std::int32_t before = BottomPanelManager::ShopNotificationCount();
    DailyRewardManager::OnRewardAvailable.Invoke();
    EXPECT_EQ(BottomPanelManager::ShopNotificationCount(), before + 1);
}

TEST_F(GameDataSocialBridgeTest, ADisabledBridgeWritesNothing) {
    // Disabling the node is the only difference from the other tests; the three triggers then come
    // from the player data, the social manager and the daily reward.
    bridge->GetNode().SetActive(false);
    playerData.follower(10);
    GetSocialManager::Instance().PostLiked.Invoke();
    DailyRewardManager::OnRewardAvailable.Invoke();
    // Gives a wrongly sent write time to arrive; without it the checks could pass too early.
    Settle();
    EXPECT_EQ(Property("vellora_followers"), "");
    EXPECT_EQ(playerData.TotalPostsLikedByUsers(), 0u);
    EXPECT_EQ(BottomPanelManager::ShopNotificationCount(), 0);
}

}  // namespace
}  // namespace vellora
