/*
 * Follows two players through a long chain of social events and checks each one on the other's
 * side. A plays in short runs that end before their output is read, while B's game stays open as
 * one process that is fed commands and read as it goes. B's output only grows, so its dumps are
 * counted from the start: waiting for dump n and then reading index n - 1 is the pattern
 * throughout. The test also calls the social services of both devices itself, to send rewards,
 * read notification states and record referrals. Each step builds on the posts, friendship,
 * notifications and coins left by those before it.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "TwoPlayers.h"
#include "core/util/LargeNumberHelper.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "posting/records/DressupPostData.h"
#include "posting/records/UserPost.h"

namespace {

using e2e::Process;

const std::string Search = "MainMenu/SearchFriendPanel/Content/";
const std::string FeedCard = "MainMenu/FeedPanel/Content/Posts/List/Content/Item0/Card/";
const std::string Popup = "MainMenuPopups/NotificationPopup(Clone)/Card/";
const std::string BeaFeed = "MainMenu/FeedPanel/";
const std::string Comments = "MainMenu/AddCommentPanel/Drawer/CommentPanel/";

const std::string Stats = "MainMenu/GameStatsPanel/Content/";
const std::string Topics = "MainMenu/FollowTopicsPanel/Card/";
const std::string SinglePost = "MainMenu/FeedSinglePostPanel/Content/";

// Path prefix of a row in the notification list. `look` names the node inside it: the rewards
// below appear as "Special", the other notifications as "Basic".
std::string Row(int i, const std::string& look) {
    return "MainMenu/NotificationPanel/Content/List/Content/Item" + std::to_string(i) + "/" + look + "/";
}

// A reward of 100 credits. The service and A's device send this same content, so that the sender
// is the only thing that tells the two apart.
platform::NotificationContent Reward() {
    platform::NotificationContent content{"Here is your reward!", platform::NotificationAction{"reward", {}}};
    content.action->data["credit"] = "100";
    return content;
}

// Path prefix of card `i` in a list of users; `list` must end with a slash, as in ".../Users/".
std::string UserRow(const std::string& list, int i) { return list + "List/Content/Item" + std::to_string(i) + "/Card/"; }

// The nodes of `tree` under `path`.
e2e::TwoPlayers::Tree Under(const e2e::TwoPlayers::Tree& tree, const std::string& path) {
    // Keeps one part of a dump, so that two dumps can be compared without the nodes that may
    // differ elsewhere, such as the search field.
    e2e::TwoPlayers::Tree under;
    for (const auto& [node, text] : tree) {
        if (node.starts_with(path)) under.emplace(node, text);
    }
    return under;
}

// The claim buttons that take a tap in the last `tree` of `out`.
std::set<std::string> Tappable(const std::string& out) {
    // A dump is one line that starts with '['. The search runs backwards for a line break followed
    // by '[', and the + 1 steps over the break: in "ok\n[...]\n" it finds 2 and cuts from 3. When
    // the dump is the first line, rfind gives npos, and npos + 1 is 0, the start of the text. The
    // loop below cuts the line at its end before parsing.
    const std::string last = out.substr(out.rfind("\n[", out.size() - 2) + 1);
    std::set<std::string> claims;
    for (const auto& node : nlohmann::json::parse(last.substr(0, last.find('\n')))) {
        const std::string path = node.value("path", "");
        // A node without a "tap" entry counts as one that takes no tap.
        if (path.ends_with("/Claim") && node.value("tap", false)) claims.insert(path);
    }
    return claims;
}

// Two players find each other by name, befriend, are told of what the other did, collect the service's rewards,
// see their best posts and ranking, follow topics and invite friends.
class FriendsEndToEndTest : public e2e::TwoPlayers {
protected:
    // Slot 0 of `player`'s upload queue holds an uploaded dress-up post.
    void LeaveUploadedPost(const std::string& player, const std::string& caption) {
        vellora::DressupPostData outfit;
        outfit.gender = 1;
        outfit.Situation = 1;
        outfit.DressQuality = 3;
        vellora::UserPost post;
        post.type = vellora::UserPostType::dressup;
        post.fakeLikes = 120;
        post.followersFromPost = 40;
        post.postData = outfit.ToJsonText();
        post.description = caption;
        for (int i = 0; i < 3; ++i) post.comments.push_back({"Fan " + std::to_string(i), i, "", false, {}, " Wow ", ""});
        // Writes straight into the settings store of the player's device, so it has to happen
        // before the run that is to collect the post.
        auto settings = platform::SqliteSettingsStore::Open(Device(player));
        settings->SetInt("queuedPost0Status", 4);
        settings->SetInt("queuedPost0Type", static_cast<int>(post.type));
        settings->SetString("queuedPost0Data", post.ToJsonText());
        // Flushed here, so that the game process started next finds the post on disk.
        ASSERT_TRUE(settings->Flush());
    }
};

TEST_F(FriendsEndToEndTest, TwoPlayersFindBefriendNotifyRewardRankAndInvite) {
    ASSERT_NO_FATAL_FAILURE(FirstRuns());
    Process::Result run{};

    const std::string beaId = DeviceService("B").CurrentUser().id;
    // B publishes two more posts.
    for (const char* caption : {"Second look", "Third look"}) {
        // An ASSERT inside the helper only leaves the helper; this macro stops the test as well.
        // Both posts use slot 0, so the first has to be collected, which frees the slot, before
        // the second is written.
        ASSERT_NO_FATAL_FAILURE(LeaveUploadedPost("B", caption));
        run = Play("B", Resume() + "tap MainMenu/UploadPanel/Content/Slots/Slot0/Actions/Collect\nwait 6\n"
                   "tap MainMenuPopups/UploadRewardPopUp(Clone)/Card/Buttons/Row0/Button0\nwait 1.5\ntree\n");
        ASSERT_EQ(run.status, 0) << run.out << run.err;
    }

    // B waits on its feed while A acts.
    std::unique_ptr<Process> bea = Start("B", Resume() + "tap MainMenu/BottomPanel/FeedButton\nwait 2\ntree\n");
    // Makes the condition for ReadUntil: at least `count` dumps in everything B has printed so
    // far, not just since the last wait.
    const auto trees = [](std::size_t count) {
        return [count](const std::string& out) { return Trees(out).size() >= count; };
    };
    // B must be on its feed before A acts, so that what A does reaches B during play.
    ASSERT_TRUE(bea->ReadUntil(trees(1))) << bea->Err();

    // 1. A finds B by name ("be" is too short to search: the suggestions stay) and befriends B; A's next run
    // likes B's post on the feed and comments on it.
    const std::string users = Search + "Users/";
    // Typing adds to the field: "be" and then "a" make "bea", the first text long enough to
    // search. The two dumps are taken before typing and after "be".
    run = Play("A", Resume() + "tap MainMenu/BottomPanel/FeedButton\nwait 2\n"
                    "tap MainMenu/FeedPanel/SocialTopBar/SearchButton\nwait 1\ntree\n"
                    "type " + Search + "SearchBar/Field be\nwait 1\ntree\n"
                    "type " + Search + "SearchBar/Field a\nwait 1\n"
                    "expect-text " + UserRow(users, 0) + "Name/Text bea tester \n"
                    "tap " + UserRow(users, 0) + "AddFriend\nwait 1\n"
                    "expect-text " + UserRow(users, 0) + "Unfollow/Label Unfollow\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<Tree> seen = Trees(run.out);
    ASSERT_EQ(seen.size(), 2u) << run.out;
    EXPECT_EQ(seen[0][UserRow(users, 0) + "Name/Text"], "bea tester ") << "the suggestions";
    // Every node of the list has to be the same, so the short text changed nothing in the
    // suggestions.
    EXPECT_EQ(Under(seen[1], users), Under(seen[0], users));
    // B is told while playing: each of A's doings pops up in turn.
    const auto told = [&](std::size_t count) {
        // Moves B's clock two seconds on and runs 30 frames, in which news from the service shows
        // up, then asks for a dump. `count` must be one more than the dumps seen so far: a smaller
        // number is met at once and would return an old dump.
        bea->Write("clock +2\nframes 30\ntree\n");
        EXPECT_TRUE(bea->ReadUntil(trees(count))) << bea->Err();
        return Trees(bea->Out()).back();
    };
    Tree shown = told(2);
    EXPECT_EQ(shown[Popup + "Body/Content/Label0"], "al tester added you as a friend");
    // The badge counts what is unread. It stands at 1 here and at 3 after A's third doing,
    // although the popups between were closed with Button1.
    EXPECT_EQ(shown[BeaFeed + "SocialTopBar/NotificationsButton/Badge/Label"], "1");
    bea->Write("tap " + Popup + "Button1\nwait 1\n");

    const std::string feed = Resume() + "tap MainMenu/BottomPanel/FeedButton\nwait 2\n"
                             "expect-text " + FeedCard + "Top/Author/Names/Name bea tester \n";
    run = Play("A", feed + "tap " + FeedCard + "Stats/LikeButton\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(told(3)[Popup + "Body/Content/Label0"], "al tester liked your post");
    bea->Write("tap " + Popup + "Button1\nwait 1\n");
    run = Play("A", feed + "tap " + FeedCard + "Stats/CommentButton\nwait 1.5\n"
               "tap " + Comments + "Options/Option0\ntap " + Comments + "TopFields/CompleteButton\nwait 1.5\n");
    ASSERT_EQ(run.status, 0) << run.err;

    // 2. The third pops up with the badge at 3; B's list holds the three, and the comment opens B's post.
    shown = told(4);
    EXPECT_EQ(shown[Popup + "Body/Content/Label0"], "al tester commented on your post");
    EXPECT_EQ(shown[BeaFeed + "SocialTopBar/NotificationsButton/Badge/Label"], "3");
    // This button opens the notification list, unlike Button1, which was tapped after the earlier
    // popups.
    bea->Write("tap " + Popup + "Buttons/Row0/Button0\nwait 1.5\ntree\n");
    ASSERT_TRUE(bea->ReadUntil(trees(5))) << bea->Err();
    shown = Trees(bea->Out()).back();
    EXPECT_FALSE(shown.contains(Popup + "Body")) << "the popup stays over the list";
    // The list runs from newest to oldest, so A's doings appear in reverse: comment, like,
    // friendship. Row 3 must not exist.
    EXPECT_EQ(shown[Row(0, "Basic") + "Words/Text"], "al tester commented on your post");
    EXPECT_EQ(shown[Row(1, "Basic") + "Words/Text"], "al tester liked your post");
    EXPECT_EQ(shown[Row(2, "Basic") + "Words/Text"], "al tester added you as a friend");
    EXPECT_FALSE(shown.contains(Row(3, "Basic")));
    bea->Write("tap " + Row(0, "Basic") + "\nwait 1.5\ntree\n"
               "tap MainMenu/FeedSinglePostPanel/Header/BackButton\nwait 1.5\ntree\n");
    ASSERT_TRUE(bea->ReadUntil(trees(7))) << bea->Err();
    seen = Trees(bea->Out());
    // Index 5 is the sixth dump, taken on the opened post; index 6 is taken after going back.
    // "Third look" was collected last, so it was the top card that A commented on.
    EXPECT_EQ(seen[5][SinglePost + "Holder/Body/Content/Card/Caption"], "Third look") << "B's newest post";
    EXPECT_TRUE(seen[6].contains("MainMenu/NotificationPanel/Content/List"));
    EXPECT_FALSE(seen[6].contains(SinglePost + "Holder"));

    // 3. A reward from the service and a forged one from A's device, each told in turn.
    const nlohmann::json before = e2e::GameRun::SavedRecord(Device("B"));
    platform::LocalSocialService& al = DeviceService("A");
    al.SendSystemNotification({beaId}, Reward());
    told(8);
    bea->Write("tap " + Popup + "Button1\nwait 1\n");
    bool sent = false;
    al.SendNotification({beaId}, Reward(), [&] { sent = true; }, [](const std::string& error) { ADD_FAILURE() << error; });
    // The message has to be accepted by the service before B is asked to look for it.
    ASSERT_TRUE(FramesUntil([&] { return sent; }));
    told(9);
    // B taps each row twice, on the list shown again.
    bea->Write("tap " + Popup + "Button1\nwait 1\ntap MainMenu/BottomPanel/FeedButton\nwait 1\n"
               "tap " + BeaFeed + "SocialTopBar/NotificationsButton\nwait 1.5\ntree\n");
    ASSERT_TRUE(bea->ReadUntil(trees(10))) << bea->Err();
    seen = Trees(bea->Out());
    // The forged reward was sent last, so it is in row 0 and the service's is in row 1.
    ASSERT_EQ(seen[9][Row(0, "Special") + "Words/Text"], "Here is your reward!") << "A's";
    ASSERT_EQ(seen[9][Row(1, "Special") + "Words/Text"], "Here is your reward!") << "the service's";
    // Each reward is tapped twice, to show that a second tap pays nothing. The feed is dumped next
    // for its coins, then the list is opened again.
    bea->Write("tap " + Row(0, "Special") + "\nwait 0.5\ntap " + Row(0, "Special") + "\nwait 0.5\n"
               "tap " + Row(1, "Special") + "\nwait 0.5\ntap " + Row(1, "Special") + "\nwait 0.5\n"
               "tap MainMenu/BottomPanel/FeedButton\nwait 1\ntree\n"
               "tap " + BeaFeed + "SocialTopBar/NotificationsButton\nwait 1.5\ntree\n");
    ASSERT_TRUE(bea->ReadUntil(trees(12))) << bea->Err();
    seen = Trees(bea->Out());
    ASSERT_TRUE(before.is_object());
    // Of the four taps only one may pay: 100 more than before. Paying the forged reward too would
    // give 200 more, and paying on every tap 400.
    const int coins = before["credit"].get<int>() + 100;  // paid once
    // The bar shows a shortened number, so the expected amount goes through the same helper. The
    // exact amount is checked in the saved record after B quits.
    EXPECT_EQ(seen[10][BeaFeed + "SocialTopBar/Coins/Amount"], vellora::LargeNumberHelper::LargeNumberShortner(coins));
    EXPECT_EQ(seen[11][Row(0, "Special") + "Words/Text"], "Here is your reward!") << "the forged one stays";
    // Row 1 held the service's reward; with that gone, the newest of the earlier notifications
    // moves up into its place.
    EXPECT_EQ(seen[11][Row(1, "Basic") + "Words/Text"], "al tester commented on your post") << "the paid one is gone";
    std::map<std::string, std::string> statuses;
    platform::LocalSocialService& beaDevice = DeviceService("B");
    bool listed = false;
    // Asks for all three states, so that both rewards are found whatever became of them. The paid
    // one must be consumed and the forged one merely read.
    beaDevice.GetNotifications({"unread", "read", "consumed"}, {}, [&](const auto& page) {
        for (const auto& notification : page.entries) {
            if (notification.text == "Here is your reward!") statuses[notification.sender] = notification.status;
        }
        listed = true;
    }, [](const std::string& error) { ADD_FAILURE() << error; });
    ASSERT_TRUE(FramesUntil([&] { return listed; }));
    EXPECT_EQ(statuses, (std::map<std::string, std::string>{{"system", "consumed"}, {al.CurrentUser().id, "read"}}));

    // 4. B's three posts on the podium, both players on the leaderboard.
    bea->Write("tap MainMenu/BottomPanel/StatsButton\nwait 1.5\ntree\n"
               "tap " + Stats + "Tabs/BestShots\nwait 1.5\ntree\n");
    ASSERT_TRUE(bea->ReadUntil(trees(14))) << bea->Err();
    seen = Trees(bea->Out());
    const std::string board = Stats + "Body/LeaderboardPanel/Content/";
    EXPECT_EQ(seen[12][board + "Podium/First/Name"], "bea tester");
    EXPECT_EQ(seen[12][board + "Podium/Second/Name"], "al tester");
    EXPECT_EQ(seen[12][board + "UserCard/Top/Rank"], "1");
    // A set, because the test does not care which post wins which medal, only that the three
    // captions fill the three places.
    std::set<std::string> captions;
    for (const char* card : {"Gold", "Silver", "Bronze"}) {
        captions.insert(seen[13][Stats + "Body/BestShotPanel/Content/Podium/" + card + "/Body/Caption"]);
    }
    EXPECT_EQ(captions, (std::set<std::string>{"New semester, new me", "Second look", "Third look"}));

    // A follows "food" and removes B on the friends list; B's next showing of it is empty.
    const std::string friends = "MainMenu/FriendsListPanel/Content/";
    run = Play("A", Resume() + "tap MainMenu/BottomPanel/FeedButton\nwait 2\n"
               "tap MainMenu/FeedPanel/Header/TopicsButton\nwait 1.5\n"
               "tap " + Topics + "FoodTopicButton\nwait 1\ntap " + Topics + "Header/CloseButton\nwait 1\n"
               "tap MainMenu/FeedPanel/SocialTopBar/FriendsButton\nwait 1.5\n"
               "expect-text " + UserRow(friends + "Friends/", 0) + "Name/Text bea tester \n"
               "tap " + UserRow(friends + "Friends/", 0) + "Unfollow\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, bool> following;
    // The map starts empty and is filled by the answer, so it also serves as the sign that the
    // answer has come.
    al.IsFollowingTopics({"food", "travel"}, [&](const std::map<std::string, bool>& answer) { following = answer; },
                         [](const std::string& error) { ADD_FAILURE() << error; });
    ASSERT_TRUE(FramesUntil([&] { return !following.empty(); }));
    EXPECT_TRUE(following["food"]);
    EXPECT_FALSE(following["travel"]);
    bea->Write("tap MainMenu/BottomPanel/FeedButton\nwait 1\ntap " + BeaFeed + "SocialTopBar/FriendsButton\nwait 1.5\n"
               "tree\nquit\n");
    EXPECT_EQ(bea->Wait(), 0) << bea->Err();
    // Read after the process has ended, so this is what B's game left on disk: the reward was paid
    // once and nothing was added since.
    EXPECT_EQ(e2e::GameRun::SavedRecord(Device("B"))["credit"], coins);
    seen = Trees(bea->Out());
    ASSERT_EQ(seen.size(), 15u);
    // The invite button proves that the friends list is open; without this check, a missing row
    // could also mean that the panel never showed.
    EXPECT_TRUE(seen[14].contains(friends + "InviteFriends"));
    EXPECT_FALSE(seen[14].contains(UserRow(friends + "Friends/", 0))) << "B's list still shows A";

    // 5. A invites through "Copy link"; three players join through A's invites.
    const std::string invite = "MainMenuPopups/InviteFriendsPopUp(Clone)/Card/";
    const std::string openInvites = Resume() + "tap MainMenu/BottomPanel/FeedButton\nwait 2\n"
                                    "tap MainMenu/FeedPanel/SocialTopBar/FriendsButton\nwait 1.5\n"
                                    "tap " + friends + "InviteFriends\nwait 1.5\n";
    run = Play("A", openInvites + "tap " + invite + "Buttons/Row0/Button0\nwait 1\n"
               "tap \"MainMenuPopups/InviteViewHost/InviteView/Card/Channels/Copy link\"\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The invites are kept next to the services file, one JSON object to a line.
    std::ifstream invites(ServicesFile().parent_path() / "invites.jsonl");
    std::vector<nlohmann::json> lines;
    // With exceptions turned off, a line that does not parse becomes a discarded value and still
    // counts towards the size checked below.
    for (std::string line; std::getline(invites, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value("channel", ""), "Copy link") << lines[0].dump();
    for (const char* joined : {"C1", "C2", "C3"}) {
        // The folder of a new device has to exist before its service is opened on the next line,
        // which gives the joining player an id.
        std::filesystem::create_directories(Device(joined));
        al.RecordReferral(al.CurrentUser().id, DeviceService(joined).CurrentUser().id);
    }
    run = Play("A", openInvites + "tree\n");
    ASSERT_EQ(run.status, 0) << run.err;
    seen = Trees(run.out);
    ASSERT_EQ(seen.size(), 1u);
    // One link was copied and three players joined, so the 3 counts the players who joined, not
    // the links sent.
    EXPECT_EQ(seen[0][invite + "Referrals/Amount"], "3/15 Invites Sent");
    // The whole set is compared, so this also checks that no higher tier can be claimed yet.
    EXPECT_EQ(Tappable(run.out), (std::set<std::string>{invite + "Referrals/Tier0/Claim"})) << "tier 0 is ready";
}

}  // namespace
