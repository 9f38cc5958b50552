/*
 * Checks the topics panel against what the social service holds for the player. The panel is
 * opened from the feed's header, each button's state is read as one word, and follows are
 * confirmed by asking the service directly. A tap changes the look before its answer arrives, so
 * short waits and held or failed calls make both moments visible.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "social/profile/ProfileFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {
namespace {

const std::string Panel = "MainMenu/FollowTopicsPanel/Card/";
// The buttons in the order of the topics "fashion", "memes", "travel", "food".
const std::vector<std::string> Buttons{"DressupTopicButton", "MemeTopicButton", "TravelTopicButton", "FoodTopicButton"};

class FollowTopicsTest : public testsupport::ProfileFixture {
protected:
    void OpenFeedTopics() {
        VLNavigationSystem::Instance()->ShowPanel(VLNavigationSystem::PanelType::UserFeedPanel);
        Seconds(0.6);
        GameTest::Tap("MainMenu/FeedPanel/Header/TopicsButton");
    }
    void Close() {
        GameTest::Tap(Panel + "Header/CloseButton");
    }
    // Each button's look: "followed", "not followed" or "waiting" while it takes no taps.
    std::vector<std::string> Looks() {
        // Whether the button takes taps is read first, since a waiting button has no known state
        // to report. An unexpected sprite name is returned as it is, so a failed comparison prints
        // it.
        std::vector<std::string> looks;
        for (const auto& name : Buttons) {
            engine::Node& node = At(Panel + name);
            if (!node.GetComponent<engine::Button>()->Interactable()) {
                looks.emplace_back("waiting");
            } else {
                const std::string& sprite = node.GetComponent<engine::Image>()->Sprite();
                looks.emplace_back(sprite == "TopicFollowed" ? "followed"
                                   : sprite == "TopicNotFollowed" ? "not followed" : sprite);
            }
        }
        return looks;
    }
    // Bypasses the panel, so it tells a stored follow from a look that merely changed. The
    // callback fills a local, so the answer has to come within the two frames run here.
    std::map<std::string, bool> Followed() {
        std::map<std::string, bool> followed;
        Social().IsFollowingTopics({"fashion", "memes", "travel", "food"},
                                   [&](const std::map<std::string, bool>& answer) { followed = answer; }, {});
        Frames(2);
        return followed;
    }
};

TEST_F(FollowTopicsTest, TheFeedsTopicsButtonShowsWhatTheServiceHoldsAndATapTogglesIt) {
    Social().FollowTopics({"memes", "food"}, {}, {});
    Frames(2);
    OpenFeedTopics();
    EXPECT_TRUE(Visible("FollowTopicsPanel"));
    EXPECT_EQ(Looks(), (std::vector<std::string>{"not followed", "followed", "not followed", "followed"}));

    Social().Control().ClearCalls();
    GameTest::Tap(Panel + "MemeTopicButton", 2.0 / 60.0);
    EXPECT_EQ(Looks()[1], "not followed") << "the look changes at once";
    GameTest::Tap(Panel + "DressupTopicButton");
    ASSERT_EQ(Social().Control().CallsOf("UnfollowTopics").size(), 1u);
    EXPECT_EQ(Social().Control().CallsOf("UnfollowTopics")[0].arguments[0], "memes");
    EXPECT_EQ(Followed(), (std::map<std::string, bool>{{"fashion", true}, {"food", true}}));
    EXPECT_EQ(Looks(), (std::vector<std::string>{"followed", "not followed", "not followed", "followed"}));

    // Each showing asks again.
    Close();
    Social().Control().ClearCalls();
    OpenFeedTopics();
    EXPECT_EQ(Social().Control().CallsOf("IsFollowingTopics").size(), 1u);
    EXPECT_EQ(Looks(), (std::vector<std::string>{"followed", "not followed", "not followed", "followed"}));
}

TEST_F(FollowTopicsTest, OnlyATopicAnsweredTrueCountsAsFollowed) {
    // The answer now also lists topics that are not followed, with the value false, so finding a
    // topic in it is not enough: of the four, just travel is true.
    Social().SetFollowingAnswersEveryTopic(true);
    Social().FollowTopics({"travel"}, {}, {});
    Frames(2);
    OpenFeedTopics();
    EXPECT_EQ(Looks(), (std::vector<std::string>{"not followed", "not followed", "followed", "not followed"}));
}

TEST_F(FollowTopicsTest, AFailedLoadLeavesTheButtonsWaitingAndAFailedTapRevertsItsLook) {
    // While the state is unknown, a tap could not tell a follow from an unfollow, so the buttons
    // stay locked. The fault covers one request, so the next showing loads normally.
    Social().Control().FailNext("IsFollowingTopics", 1, "offline");
    OpenFeedTopics();
    EXPECT_EQ(Looks(), std::vector<std::string>(4, "waiting"));

    Close();
    OpenFeedTopics();
    EXPECT_EQ(Looks(), std::vector<std::string>(4, "not followed"));
    Social().Control().FailNext("FollowTopics", 1, "offline");
    // Two frames at 60 per second are too few for the refusal to take effect, so the first check
    // sees the look set by the tap, and the three frames after it bring the revert.
    GameTest::Tap(Panel + "FoodTopicButton", 2.0 / 60.0);
    EXPECT_EQ(Looks()[3], "followed");
    Frames(3);
    EXPECT_EQ(Looks()[3], "not followed") << "the refused follow is not shown as done";
    EXPECT_TRUE(Followed().empty());

    // A failure of an earlier tap does not undo a later one: follow, unfollow (refused late), follow again.
    GameTest::Tap(Panel + "FoodTopicButton");
    Social().Control().FailNext("UnfollowTopics", 1, "offline");
    // Held, the refused unfollow is still pending when the third tap sends its follow. The look
    // goes from followed to not followed and back; a late failure that simply flipped it would end
    // at "not followed".
    Social().Control().Hold("UnfollowTopics");
    GameTest::Tap(Panel + "FoodTopicButton");
    GameTest::Tap(Panel + "FoodTopicButton");
    EXPECT_EQ(Looks()[3], "followed");
    const auto held = Social().Control().Held();
    ASSERT_EQ(held.size(), 1u);
    Social().Control().Release(held[0].id);
    Frames(3);
    EXPECT_EQ(Looks()[3], "followed");
    EXPECT_EQ(Followed(), (std::map<std::string, bool>{{"food", true}}));
}

}  // namespace
}  // namespace vellora
