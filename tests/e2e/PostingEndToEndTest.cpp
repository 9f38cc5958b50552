#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/DataFolder.h"
#include "core/gamedata/VLGameData.h"
#include "core/save/PlayerRecord.h"
#include "core/save/VLPlayerData.h"
#include "engine/render/Renderer.h"
#include "platform/notifications/CategoryNotificationScheduler.h"
#include "platform/notifications/LocalCategoryNotificationScheduler.h"
#include "platform/settings/Settings.h"
#include "posting/ContentDoubles.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "posting/publish/PostManager.h"
#include "posting/queue/PostQueueManager.h"
#include "posting/records/DressupPostData.h"
#include "scenes/boot/GameDataAssets.h"
#include "social/drawer/MenuWithFriends.h"
#include "vellora/HeadlessDriver.h"

namespace vellora {
namespace {

using Status = QueuedPost::QueuedPostStatus;

constexpr const char* Story = "Birthday party at a friend's place";
constexpr const char* Caption = "Cake first, photos second";

// The story the dress-up game is playing.
class StoryDouble final : public CurrentStory {
public:
    std::string GetDescription() override { return Story; }
};

// A dress-up post from the finished outfit to the published activities: the real main menu on the real local
// services, the dress-up game's hand-over done as that game does it, the player's part played by the headless
// driver.
class PostingEndToEndTest : public testsupport::MenuWithFriends {
protected:
    PostingEndToEndTest() {
        auto renderer = engine::Renderer::CreateOffscreen(540, 960);
        shown = renderer.get();
        engine->SetRenderStage(std::move(renderer));
        // A player past the guided tutorials, who allows reminders.
        VLPlayerData::gender(VLPlayerData::Gender::Female);
        PlayerRecord::Current().Change([](PlayerCloudData& record) { record.isMiniGamesTutorialComplete = true; });
        GameDataAssets::PlayerData().ShowNotification(true);
    }

    int Play(const std::string& script) {
        std::istringstream in(script);
        return HeadlessDriver(*engine, *shown, *clock, out, err).Run(in);
    }

    // What the dress-up game does once the outfit is rated: it shows the compose panel and hands it the story
    // and its avatar; the caption callback stores the rated outfit with the chosen caption.
    void FinishOutfit() {
        engine::Node& game = engine->Scenes().ActiveScene()->CreateRoot("DressupGame");
        auto& story = game.AddComponent<StoryDouble>();
        auto& avatar = At(Compose + "Content/Picture/Frame").AddChild("Avatar").AddComponent<testing::AvatarDouble>();
        UploadImagePanelManager& panel = *At(Compose).GetComponent<UploadImagePanelManager>();
        panel.StoryManager = &story;
        panel.dressupManager = &avatar;
        if (!panel.dressDescriptions) {
            captions = DressDescriptions_Container::Load(DataFolder::Find() / DressDescriptions_Container::DataFile);
            panel.dressDescriptions = &captions;
        }
        platform::Views::Current().Show("MainMenu", UploadImagePanelManager::ViewName);
        Frames(1);
        UploadImagePanelManager::onSetupUploadPanelManager.Invoke(
            UserPostType::dressup, [this](const std::string& description) {
                ++uploads;
                VLGameData::CurrentDressQuality(DressQuality::Positive);
                if (description.empty()) return;
                GameDataAssets::GameData().AddToGameItems(0, description, 1, {3, 8}, 1, 2);
                platform::Views::Current().Hide("MainMenu", "DressupPanel");
            });
        Frames(30);
    }

    std::vector<Status> Slots() {
        std::vector<Status> statuses;
        for (int slot = 0; slot < PostQueueManager::SlotCount; ++slot) {
            statuses.push_back(PostQueueManager::Instance().Slot(slot).Status());
        }
        return statuses;
    }
    platform::LocalCategoryNotificationScheduler& Reminders() {
        return dynamic_cast<platform::LocalCategoryNotificationScheduler&>(
            platform::CategoryNotificationScheduler::Current());
    }
    std::vector<platform::Activity> Activities(const platform::ActivitiesQuery& query) {
        std::vector<platform::Activity> found;
        Social().GetActivities(query, {}, [&](const platform::Page<platform::Activity>& page) { found = page.entries; },
                               [](const std::string& error) { ADD_FAILURE() << error; });
        Frames(2);
        return found;
    }

    const std::string Compose = "MainMenu/UploadImagePanel/";
    engine::Renderer* shown = nullptr;
    std::ostringstream out;
    std::ostringstream err;
    DressDescriptions_Container captions;
    int uploads = 0;
};

TEST_F(PostingEndToEndTest, ADressupOutfitIsCaptionedTaggedQueuedUploadedAndPublished) {
    const std::string ann = Friend("Ann");
    FinishOutfit();

    const std::string drawer = Drawer;
    ASSERT_EQ(Play("tap " + Compose + "Content/CaptionButton\n"
                   "wait 0.5\n"
                   "tap " + drawer + "CommentPanel/Options/Option0\n"
                   "tap " + drawer + "CommentPanel/TopFields/CompleteButton\n"
                   "wait 0.5\n"
                   "expect-text " + Compose + "Content/CaptionButton/Label " + Caption + "\n"
                   "tap " + Compose + "Content/Tags/TagButton\n"
                   "wait 0.5\n"
                   "tap " + drawer + "TagPanel/Friends/Content/FriendChip(Clone)\n"
                   "wait 0.2\n"
                   "tap " + drawer + "TagPanel/TagCompleteButton\n"
                   "wait 0.5\n"
                   "expect-text " + Compose + "Content/Tags/TagList/Badge(Clone)/Name Ann\n"
                   "tap " + Compose + "Content/UploadButton\n"
                   "wait 0.5\n"),
              0)
        << err.str();

    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(Slots(), (std::vector<Status>{Status::UPLOADING, Status::AVAILABLE, Status::AVAILABLE, Status::AVAILABLE}));
    EXPECT_EQ(platform::Settings::Current().GetInt("queuedPost0Status"), static_cast<int>(Status::UPLOADING));
    const auto stored = PostQueueManager::Instance().Slot(0).PostData();
    ASSERT_TRUE(stored) << stored.Error();
    const UserPost post = *stored;
    EXPECT_EQ(post.type, UserPostType::dressup);
    EXPECT_EQ(post.description, Caption);
    EXPECT_EQ(post.taggedUsers, (std::vector<TaggedUser>{{"Ann", ann}}));
    EXPECT_EQ(post.comments.size(), 4u);
    const auto outfit = DressupPostData::FromJsonText(post.postData);
    ASSERT_TRUE(outfit);
    EXPECT_EQ(outfit->DressDetails, (std::vector<std::int32_t>{3, 8}));
    EXPECT_EQ(outfit->DressQuality, static_cast<std::int32_t>(DressQuality::Positive));
    const std::string reminder = PostQueueManager::Instance().Slot(0).NotificationId();
    const auto pending = Reminders().Pending();
    EXPECT_TRUE(std::any_of(pending.begin(), pending.end(), [&](const auto& n) { return n.id == reminder; }));

    // The dress-up wait is two hours; the device clock moves past it with the game running.
    ASSERT_EQ(Play("clock +7201\nwait 2\n"), 0) << err.str();
    EXPECT_EQ(Slots(), (std::vector<Status>{Status::UPLOADED, Status::AVAILABLE, Status::AVAILABLE, Status::AVAILABLE}));
    const auto delivered = Reminders().Delivered();
    EXPECT_TRUE(std::any_of(delivered.begin(), delivered.end(), [&](const auto& n) { return n.id == reminder; }));
    const auto stillPending = Reminders().Pending();
    EXPECT_FALSE(std::any_of(stillPending.begin(), stillPending.end(), [&](const auto& n) { return n.id == reminder; }));

    // Collecting publishes the stored post.
    ASSERT_NE(PostManager::Instance(), nullptr);
    PlayerRecord::Current().ClearChanged();
    PostManager::Instance()->CreatePost(UserPostType::dressup, post);
    Frames(5);
    const auto fashion = Activities(platform::ActivitiesQuery::InTopic("fashion"));
    const auto timeline = Activities(platform::ActivitiesQuery::UserFeed(GetSocialManager::Instance().User().id));
    ASSERT_EQ(fashion.size(), 1u);
    ASSERT_EQ(timeline.size(), 1u);
    EXPECT_EQ(fashion[0].text, timeline[0].text);
    const auto published = UserPost::FromJsonText(timeline[0].text);
    ASSERT_TRUE(published);
    EXPECT_EQ(published->description, std::string(Caption) + " @" + ann);
    ASSERT_EQ(timeline[0].mentions.size(), 1u);
    EXPECT_EQ(timeline[0].mentions[0].userId, ann);

    // The timeline post is the player's best shot so far, and the record is to be saved.
    const auto& best = GameDataAssets::PlayerData().BestShots();
    ASSERT_TRUE(best.has_value());
    ASSERT_FALSE(best->empty());
    EXPECT_EQ(best->front().id, timeline[0].id);
    EXPECT_EQ(best->front().likes, static_cast<std::uint32_t>(post.fakeLikes));
    EXPECT_TRUE(PlayerRecord::Current().Changed());
}

}  // namespace
}  // namespace vellora
