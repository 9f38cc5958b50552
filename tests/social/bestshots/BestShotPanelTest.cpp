/*
 * Drives the panel of three best-shot cards from the stored record to what is drawn. Tests publish
 * posts through the social service, save their ids and like counts in the player's data, then open
 * the statistics screen and read captions, counts, rows and draw order. The record has to be saved
 * before the panel opens, because the cards are loaded from it on showing. Simulated drags then
 * turn the podium, and the sorting order tells which card is in front.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "social/profile/ProfileFixture.h"
#include "core/save/VLPlayerData.h"
#include "core/util/StringUtility.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scenes/boot/GameDataAssets.h"
#include "progression/stats/StatsPanelManager.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/bestshots/BestShotPanelManager.h"

namespace vellora {
namespace {

class BestShotPanelTest : public testsupport::ProfileFixture {
protected:
    BestShotPanelTest()
        : manager(*engine->FindObjectOfType<BestShotPanelManager>(true)),
          Panel(manager.GetNode().Path()),
          Podium(Panel + "/Content/Podium/") {}

    // A post of the player's with `fanComments` stored comments; returns its activity id.
    std::string Post(const std::string& caption, int fakeLikes, int fanComments, UserPostType type = UserPostType::meme) {
        UserPost post;
        post.type = type;
        post.description = caption;
        post.fakeLikes = fakeLikes;
        post.postData = R"({"ImageId":-1,"MemeGenreId":0,"MemeTemplateId":0})";
        for (int i = 0; i < fanComments; ++i) {
            UserComment comment;
            comment.by = "Fan" + std::to_string(i);
            // The angle brackets would read as markup in a rich-text label, so the tests can tell
            // whether comments are escaped.
            comment.commentText = "Nice <" + std::to_string(i) + ">";
            post.comments.push_back(comment);
        }
        // The callback writes to this local by reference, so the answer has to arrive within the
        // two frames run before returning. A failed post is reported and gives an empty id.
        std::string id;
        Social().PostActivity({post.ToJsonText()}, platform::PostTarget::ToTimeline(),
                              [&](const platform::Activity& activity) { id = activity.id; },
                              [](const std::string& error) { ADD_FAILURE() << error; });
        Frames(2);
        return id;
    }
    // The statistics screen on its best-shots tab.
    void Open() {
        // The leaderboard is hidden and the best shots shown in its place once the screen has had
        // time to appear; the second wait does the same for the panel.
        VLNavigationSystem::Instance()->ShowPanel(VLNavigationSystem::PanelType::GameStatsPanel);
        Seconds(0.6);
        platform::Views::Current().Hide("MainMenu", "LeaderboardPanel");
        platform::Views::Current().Show("MainMenu", "BestShotPanel");
        Seconds(0.6);
    }
    std::string Card(const std::string& card, const std::string& part) { return TextAt(Podium + card + "/Body/" + part); }
    int Order(const std::string& card) { return At(Podium + card).GetComponent<engine::Canvas>()->SortingOrder(); }
    // The front card has sorting order 53 and the two behind it have 52 and 51. An empty result
    // means that no card is in front, which fails any comparison with a name.
    std::string Front() {
        for (const char* card : {"Gold", "Silver", "Bronze"}) {
            if (Order(card) == 53) return card;
        }
        return "";
    }
    // A drag of `dx` pixels from the screen's middle, held over a few frames, then released.
    void Drag(float dx) {
        // Two equal moves in separate frames, so the panel sees the press, the movement and the
        // release one after another as it would from a finger. The closing 0.3 s give the turn
        // time to play.
        const engine::Vector2 from = At(Panel).WorldRect().Center();
        engine::Input::PointerDown(from);
        Frames(1);
        engine::Input::PointerMove({from.x + dx / 2.0f, from.y});
        Frames(1);
        engine::Input::PointerMove({from.x + dx, from.y});
        Frames(1);
        engine::Input::PointerUp({from.x + dx, from.y});
        Frames(1);
        Seconds(0.3);
    }
    std::string State() { return At(Panel + "/Content/Podium").GetComponent<engine::Animator>()->CurrentState(); }

    // Keep this order: members are initialised as declared, and Podium is built from Panel, which
    // is built from manager. Moving Podium up would read a string that does not exist yet.
    BestShotPanelManager& manager;
    const std::string Panel;
    const std::string Podium;
};

TEST_F(BestShotPanelTest, TheThreeCardsShowTheirPostsWithCountsAndCommentRows) {
    const std::string gold = Post("Gold <b>post</b>", 1'490, 3);
    for (const std::string reaction : {"like", "love", "wow", "haha", "sad", "angry", "care", "fire", "star", "clap"}) {
        Social().AddReaction(reaction, gold, {}, {});
    }
    for (int i = 0; i < 2; ++i) {
        Social().PostActivity({"thanks"}, platform::PostTarget::CommentOn(gold), {}, {});
    }
    Frames(3);
    const std::string silver = Post("Silver", 900, 1);
    // The cast stores a kind outside the enum's known values, while the post still gets an id and
    // a place in the record.
    const std::string bronze = Post("Bronze", 800, 4, static_cast<UserPostType>(9));
    GameDataAssets::PlayerData().BestShots(std::vector<BestShotPost>{{gold, 1'490}, {silver, 900}, {bronze, 800}});
    Open();
    Seconds(0.5);

    EXPECT_EQ(Card("Gold", "Caption"), StringUtility::EscapeRichText("Gold <b>post</b>"));
    // Three stored comments and the two added through the service make 5. The likes add up the
    // same way: 1,490 stored and ten reactions make 1,500, shown as 1.5K.
    EXPECT_EQ(Card("Gold", "Stats/Comments"), "5");
    EXPECT_EQ(Card("Gold", "Stats/Likes"), "1.5K");
    EXPECT_EQ(Card("Gold", "Comment0/Words/Name"), "Fan0");
    EXPECT_EQ(Card("Gold", "Comment2/Words/Text"), StringUtility::EscapeRichText("Nice <2>"));
    const auto& icons = GameDataAssets::AvatarIcons().avatarSprite;
    for (const char* row : {"Comment0", "Comment1", "Comment2"}) {
        const std::string& art = At(Podium + "Gold/Body/" + row + "/Avatar").GetComponent<engine::Image>()->ArtFile();
        EXPECT_NE(art, icons[0]) << row << ": icon 0 is never drawn";
        EXPECT_FALSE(art.empty()) << row;
    }
    // Rows past the stored comments are hidden.
    EXPECT_TRUE(Shows(Podium + "Silver/Body/Comment0"));
    EXPECT_FALSE(Shows(Podium + "Silver/Body/Comment1"));
    EXPECT_EQ(Card("Silver", "Caption"), "Silver");
    // A post of a kind the game does not know is no post: its card stays as it was, the others load.
    EXPECT_EQ(Card("Bronze", "Caption"), "");
}

TEST_F(BestShotPanelTest, ARecordWithAnEmptySlotLoadsNoCard) {
    const std::string gold = Post("Gold", 50, 1);
    // Three entries, but the last has no id, so the record counts as incomplete and even the two
    // good posts are not fetched.
    GameDataAssets::PlayerData().BestShots(std::vector<BestShotPost>{{gold, 50}, {Post("Silver", 40, 1), 40}, {"", 0}});
    EXPECT_FALSE(StatsPanelManager::HasAllBestShots(GameDataAssets::PlayerData()));
    // Forgets the calls made while posting, so that what is counted is the panel's own requests.
    Social().Control().ClearCalls();
    Open();
    EXPECT_TRUE(Social().Control().CallsOf("GetActivity").empty());
    EXPECT_EQ(Card("Gold", "Caption"), "");
}

TEST_F(BestShotPanelTest, ADragOfMoreThanSixtyPixelsTurnsThePodiumOneStep) {
    GameDataAssets::PlayerData().BestShots(
        std::vector<BestShotPost>{{Post("G", 3, 1), 3}, {Post("S", 2, 1), 2}, {Post("B", 1, 1), 1}});
    Open();
    EXPECT_EQ(Front(), "Gold");

    // The rows run in sequence on one podium, each starting from the card the row before left in
    // front. A drag of exactly 60 does nothing and 61 turns one step. The cards lie in a line,
    // Bronze, Gold, Silver, with no wrapping: -200 at Bronze and 90 at Silver leave both the card
    // and the animator's state as they were.
    const struct {
        float dx;
        std::string state;  // the animator's state after the drag
        std::string front;
    } drags[] = {
        {-60.0f, "Idle", "Gold"},  {-61.0f, "GoldToBronze", "Bronze"}, {-200.0f, "GoldToBronze", "Bronze"},
        {61.0f, "BronzeToGold", "Gold"}, {61.0f, "GoldToSilver", "Silver"}, {90.0f, "GoldToSilver", "Silver"},
        {-61.0f, "SilverToGold", "Gold"},
    };
    for (const auto& drag : drags) {
        Drag(drag.dx);
        EXPECT_EQ(State(), drag.state) << drag.dx << " to " << drag.front;
        EXPECT_EQ(Front(), drag.front) << drag.dx;
    }
    EXPECT_EQ(Order("Silver"), 52);
    EXPECT_EQ(Order("Bronze"), 51);

    // Going back leads to the leaderboard that Open had hidden.
    manager.GoBack();
    Seconds(0.6);
    EXPECT_FALSE(Visible("BestShotPanel"));
    EXPECT_TRUE(Visible("LeaderboardPanel"));
}

}  // namespace
}  // namespace vellora
