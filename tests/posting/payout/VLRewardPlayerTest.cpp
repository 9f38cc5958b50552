/*
 * Hands queued posts of the four kinds to the reward player and follows what comes out: the
 * publication through the social service, the counts announced to the quests, the display record
 * and the call that starts the reward screen. Publishing and the quest counts do not wait for a
 * picture, while the screen does. Picture loads stay open until a case completes them through the
 * pack double, so the state before and after the arrival can both be checked.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/OnlineServicesFixture.h"
#include "core/content/AssetManager.h"
#include "engine/Node.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "posting/ContentDoubles.h"
#include "posting/gallery/PackDouble.h"
#include "posting/payout/VLRewardPlayer.h"
#include "posting/publish/PostManager.h"
#include "posting/queue/PostQueueManager.h"
#include "posting/records/DressupPostData.h"
#include "posting/records/MemePostData.h"
#include "posting/records/TravelPostData.h"

namespace vellora {
namespace {

// The reward screen's side: which slots it was asked to play.
class DisplayDouble final : public RewardDisplay {
public:
    std::vector<int> displayed;
    int collects = 0;
    void CollectStarted() override { ++collects; }
    void DisplayReward(int slot) override { displayed.push_back(slot); }
    void BoostImage(float) override {}
};

class VLRewardPlayerTest : public testsupport::OnlineServicesTest {
protected:
    // The body runs after the members below are initialised, so the components exist by now; they
    // are wired here before a case collects anything.
    VLRewardPlayerTest() {
        StartedSocial();
        player.displayImageManager = &display;
        player.displayImageData = &record;
        player.memeData = &memes;
        player.travelData = &travel;
        record.GameSpriteHolder = testing::Picture("placeholder.svg");
        // Set apart from the 100 likes of the post in Slot(), so that a check can tell the
        // record's total from the post's own count.
        record.TotalLikes = 300;
        record.TotalComments = 4;
    }

    // Slot 1 holds a post of `kind` with 100 likes, its data `postData`.
    QueuedPost& Slot(UserPostType kind, const std::string& postData, RewardType type) {
        // Works on the same slot each time, so a second call replaces the post of the first and
        // the displayed list repeats index 1.
        QueuedPost& slot = queue.Slot(1);
        UserPost post;
        post.type = kind;
        post.fakeLikes = 100;
        post.postData = postData;
        post.description = "Caption";
        slot.PostType(kind);
        slot.PostData(post);
        slot.RewardType = type;
        return slot;
    }

    // The likes of the posts published, in order (each goes to a feed and the timeline).
    std::vector<std::int32_t> PublishedLikes() {
        // Publishing is asynchronous; without settling, the calls might not have reached the
        // service yet. The second argument of a call is the post as JSON text, and it has to
        // parse, as the result is dereferenced at once.
        Settle();
        std::vector<std::int32_t> likes;
        for (const auto& call : SocialCalls("PostActivity")) likes.push_back(UserPost::FromJsonText(call.arguments[1])->fakeLikes);
        return likes;
    }

    // Members are initialised in this order: the pack double is in the scope before the components
    // are added, and the record and catalogues that the constructor body points the player to are
    // ready by then.
    std::shared_ptr<testing::PackDouble> packs = scope.Use<platform::ContentPacks>(std::make_shared<testing::PackDouble>());
    engine::Node& services = TestScene().CreateRoot("Services");
    PostManager& publisher = services.AddComponent<PostManager>();
    PostQueueManager& queue = services.AddComponent<PostQueueManager>();
    DisplayDouble& display = services.AddComponent<DisplayDouble>();
    VLRewardPlayer& player = services.AddComponent<VLRewardPlayer>();
    VLDisplayImageData record;
    testing::MemeDouble memes = testing::MemeDouble::Catalogue(2, 2, 1, 1);
    testing::TravelDouble travel = testing::TravelDouble::Catalogue(2, 2);
    std::vector<std::int32_t> commentsAdded;
    std::vector<std::int64_t> likesAdded;
    // The events are static, so the subscriptions are held as members and the handlers stay
    // connected for the length of one case. They come after the vectors they fill, and so are
    // released before them.
    engine::Subscription comments =
        VLRewardPlayer::CommentsAdded.Subscribe([this](std::int32_t count) { commentsAdded.push_back(count); });
    engine::Subscription likes =
        VLRewardPlayer::LikesAdded.Subscribe([this](std::int64_t count) { likesAdded.push_back(count); });
};

// The published count is cut to a third or two thirds and rounded down: 100 likes become 33 for
// Worst and 66 for Negative, while Neutral and Best keep 100. The quests still hear 100, and the 4
// comments come from the record's total.
TEST_F(VLRewardPlayerTest, APoorlyRatedOutfitIsPublishedWithFewerLikesButTheQuestsHearAll) {
    const struct {
        DressQuality quality;
        std::int32_t published;
    } cases[] = {{DressQuality::Worst, 33}, {DressQuality::Negative, 66}, {DressQuality::Neutral, 100},
                 {DressQuality::Best, 100}};
    for (const auto& c : cases) {
        // PublishedLikes() reads the service's whole call list, so the calls of the previous case
        // have to go first.
        social->Control().ClearCalls();
        DressupPostData data;
        data.DressQuality = static_cast<std::int32_t>(c.quality);
        ASSERT_TRUE(player.RewardPlayer(Slot(UserPostType::dressup, data.ToJsonText(), RewardType::DressupV1)));
        EXPECT_EQ(PublishedLikes(), (std::vector<std::int32_t>{c.published, c.published}));
    }
    EXPECT_EQ(display.displayed, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(commentsAdded, (std::vector<std::int32_t>{4, 4, 4, 4}));
    EXPECT_EQ(likesAdded, (std::vector<std::int64_t>{100, 100, 100, 100}));
}

TEST_F(VLRewardPlayerTest, AMemePostWaitsForItsPictureThenFillsTheRecord) {
    MemePostData data;
    data.ImageId = 0;
    data.MemeGenreId = 1;
    data.MemeTemplateId = 1;
    // Stands for an outfit left in the record by an earlier collect; a meme must clear it, or its
    // screen would carry dress details.
    record.DressDetail = std::vector<std::int32_t>{4};
    ASSERT_TRUE(player.RewardPlayer(Slot(UserPostType::meme, data.ToJsonText(), RewardType::MemeV2)));
    // The quests hear of the post before its picture arrives; the screen waits for it.
    EXPECT_EQ(likesAdded, (std::vector<std::int64_t>{100}));
    EXPECT_TRUE(display.displayed.empty());
    ASSERT_EQ(packs->loads.size(), 1u);
    EXPECT_EQ(packs->loads[0].reference, (platform::PackReference{"MemePack", "m1-1"}));

    auto picture = testing::Picture("meme.svg");
    // Completing the request runs the player's handler within this call, so the checks below need
    // no frame in between.
    packs->loads[0].request->Complete(picture);
    EXPECT_EQ(display.displayed, (std::vector<int>{1}));
    EXPECT_EQ(record.Image, picture);
    EXPECT_EQ(record.Description, "Caption");
    EXPECT_EQ(record.Comments, (std::vector<std::string>{""}));
    // The total stays at 300: filling the record does not overwrite it with the 100 likes of the
    // post.
    EXPECT_EQ(record.TotalLikes, 300u);
    EXPECT_EQ(record.RewardType, RewardType::MemeV2);
    EXPECT_EQ(record.memeGenreID, 1);
    EXPECT_EQ(record.memeTemplateID, 1);
    EXPECT_FALSE(record.DressDetail.has_value());
    // The cache key is built from genre and template, which is what lets the second collect below
    // find the picture.
    EXPECT_EQ(AssetManager::Instance().GetSprite("m|1|1"), picture);
    EXPECT_EQ(PublishedLikes(), (std::vector<std::int32_t>{100, 100}));

    // Cached now: the next collect of that template shows at once.
    ASSERT_TRUE(player.RewardPlayer(Slot(UserPostType::meme, data.ToJsonText(), RewardType::MemeV0)));
    EXPECT_EQ(display.displayed, (std::vector<int>{1, 1}));
    EXPECT_EQ(packs->loads.size(), 1u);
}

TEST_F(VLRewardPlayerTest, APictureThatCannotBeHadShowsThePlaceholderSoTheScreenStillStarts) {
    testsupport::LogCapture log;
    TravelPostData data;
    data.countryId = 1;
    data.ImageId = 0;
    ASSERT_TRUE(player.RewardPlayer(Slot(UserPostType::travel, data.ToJsonText(), RewardType::TravelV0)));
    ASSERT_EQ(packs->loads.size(), 1u);
    EXPECT_EQ(packs->loads[0].reference, (platform::PackReference{"TravelPack", "t1-0"}));
    // A null picture with an error text is how a load reports failure here.
    packs->loads[0].request->Complete(nullptr, "missing");
    EXPECT_EQ(display.displayed, (std::vector<int>{1}));
    EXPECT_EQ(record.Image, record.GameSpriteHolder);
    EXPECT_EQ(record.memeGenreID, 1);
    EXPECT_EQ(record.memeTemplateID, 0);
    // The placeholder is not cached under the post's key, so a later collect can still load the
    // real picture.
    EXPECT_FALSE(AssetManager::Instance().HasSprite("t|1|0"));

    // A stored post whose indexes lie outside the catalogue shows the placeholder at once.
    data.countryId = 7;
    // The catalogue holds two countries, so index 7 is refused before a load is asked for and the
    // load count stays at 1.
    ASSERT_TRUE(player.RewardPlayer(Slot(UserPostType::travel, data.ToJsonText(), RewardType::TravelV0)));
    EXPECT_EQ(display.displayed, (std::vector<int>{1, 1}));
    EXPECT_EQ(packs->loads.size(), 1u);
    // One error is for the failed load and one for the index outside the catalogue.
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(VLRewardPlayerTest, AFoodPostIsPublishedAsStoredAndPlayedAtOnce) {
    ASSERT_TRUE(player.RewardPlayer(Slot(UserPostType::food, "{}", RewardType::FoodV0)));
    EXPECT_EQ(display.collects, 1);  // the screen forgets the last collect's published post first
    EXPECT_EQ(display.displayed, (std::vector<int>{1}));
    EXPECT_EQ(PublishedLikes(), (std::vector<std::int32_t>{100, 100}));
}

// Three ways to be unreadable: a slot whose post data was never set, data that is not JSON, and a
// kind outside the known ones. Each returns false and logs one error before anything is published,
// announced or shown, so no partial reward is left behind.
TEST_F(VLRewardPlayerTest, APostThatCannotBeReadIsNeitherPublishedNorPlayed) {
    testsupport::LogCapture log;
    QueuedPost& slot = queue.Slot(2);
    slot.PostType(UserPostType::food);
    EXPECT_FALSE(player.RewardPlayer(slot));  // never written
    Slot(UserPostType::dressup, "not json", RewardType::DressupV0);
    EXPECT_FALSE(player.RewardPlayer(queue.Slot(1)));
    Slot(static_cast<UserPostType>(9), "{}", RewardType::DressupV0);
    EXPECT_FALSE(player.RewardPlayer(queue.Slot(1)));
    EXPECT_TRUE(display.displayed.empty());
    EXPECT_TRUE(PublishedLikes().empty());
    EXPECT_TRUE(likesAdded.empty());
    EXPECT_EQ(log.Errors().size(), 3u);
}

}  // namespace
}  // namespace vellora
