/*
 * Drives the social gateway through posts, comments, boosts, feedback, likes, friends,
 * notifications and the push switch against a scripted service. The fixture subscribes to five
 * gateway events and writes them into `order`, the same list the callbacks from the Note helpers
 * write to, so one comparison checks both what ran and in which sequence. A test calls the
 * gateway, runs Settle() to deliver the answers and then compares; failures are arranged
 * beforehand with FailNext. Other players act through their own clients in `others`, which lets a
 * test look at an effect from the receiving side.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/OnlineServicesFixture.h"
#include "core/services/GetSocialManager.h"
#include "posting/records/UserComment.h"
#include "posting/records/UserPost.h"

namespace {

using vellora::GetSocialManager;

class GetSocialManagerActivitiesTest : public testsupport::OnlineServicesTest {
protected:
    GetSocialManagerActivitiesTest() : gateway(StartedSocial()) {
        subscriptions.push_back(gateway.PostCreated.Subscribe(
            [this](const platform::Activity& activity) { order.push_back("PostCreated " + activity.id); }));
        subscriptions.push_back(gateway.CommentPosted.Subscribe([this] { order.push_back("CommentPosted"); }));
        subscriptions.push_back(gateway.PostLiked.Subscribe([this] { order.push_back("PostLiked"); }));
        subscriptions.push_back(gateway.PostDisliked.Subscribe([this] { order.push_back("PostDisliked"); }));
        subscriptions.push_back(gateway.FollowingCountUpdated.Subscribe(
            [this](int count) { order.push_back("FollowingCountUpdated " + std::to_string(count)); }));
        // Whatever events the start still has pending are delivered and dropped here, so a test's
        // expected list begins with its own calls.
        Settle();
        order.clear();
    }

    // `what` is copied into the callback, because the callback runs during a later Settle(), when
    // the argument no longer exists. NoteActivity does the same and adds the activity's id.
    GetSocialManager::Action Note(const std::string& what) {
        return [this, what] { order.push_back(what); };
    }
    GetSocialManager::ErrorAction NoteError() {
        return [this](const std::string& message) { order.push_back("error: " + message); };
    }
    GetSocialManager::ActivityAction NoteActivity(const std::string& what) {
        return [this, what](const platform::Activity& activity) { order.push_back(what + " " + activity.id); };
    }

    // A boost writes the whole text of the post anew, so the record carries comments, tagged users
    // and post data whose loss would show. `isBoosted` is left at its default for the boost to
    // change.
    vellora::UserPost SamplePost() const {
        vellora::UserPost post;
        post.type = vellora::UserPostType::travel;
        post.fakeLikes = 12;
        post.comments = {{"Bea", 0, "", true, {}, "Nice!", "1700000000"}};
        post.taggedUsers = {{"Cem", "1234"}};
        post.userId = social->CurrentUser().id;
        post.postData = R"({"country":3})";
        post.postId = 9;
        post.followersFromPost = 40;
        post.description = "At the sea";
        return post;
    }
    // Posts through the service and not the gateway, so no PostCreated entry lands in `order`. The
    // error callback is empty: a failed post would come back as a default Activity.
    platform::Activity Published(const std::string& text) {
        platform::Activity posted;
        social->PostActivity({text}, platform::PostTarget::ToTimeline(),
                             [&](const platform::Activity& activity) { posted = activity; }, {});
        Settle();
        return posted;
    }

    GetSocialManager& gateway;
    std::vector<std::string> order;
    // The handlers capture this fixture, so their subscriptions are kept as members and not as
    // locals of the constructor.
    std::vector<engine::Subscription> subscriptions;
};

// --- Activities and comments.

TEST_F(GetSocialManagerActivitiesTest, CreatePostRunsTheCallbackBeforeAnnouncingThePost) {
    // The last argument decides whether PostCreated is raised. The topic post passes false and the
    // timeline post true, which makes three entries from two posts.
    gateway.CreatePost({"one"}, platform::PostTarget::ToTopic("travel"), NoteActivity("topic"), NoteError(), false);
    gateway.CreatePost({"one"}, platform::PostTarget::ToTimeline(), NoteActivity("timeline"), NoteError(), true);
    Settle();
    ASSERT_EQ(order.size(), 3u);
    // rfind with position 0 can match only at the start of the string, so a result of 0 means
    // "begins with". The id after the prefix is not known in advance.
    EXPECT_EQ(order[0].rfind("topic ", 0), 0u);
    EXPECT_EQ(order[1].rfind("timeline ", 0), 0u);
    // "timeline " is nine characters long, so substr(9) leaves the id: the event must carry the
    // same activity as the callback.
    EXPECT_EQ(order[2], "PostCreated " + order[1].substr(9));

    testsupport::LogCapture logs;
    order.clear();
    social->Control().FailNext("PostActivity", 1, "too long", 400);
    gateway.CreatePost({"two"}, platform::PostTarget::ToTimeline(), NoteActivity("posted"), NoteError(), true);
    Settle();
    // Announcing was asked for, but a failed post raises no event; the error callback gets the
    // bare message while the log line adds a prefix.
    EXPECT_EQ(order, std::vector<std::string>{"error: too long"});
    EXPECT_EQ(logs.Errors(), std::vector<std::string>{"Failed to post activity, error: too long"});
}

TEST_F(GetSocialManagerActivitiesTest, ACommentIsTheCommentsJsonUnderThePost) {
    auto post = Published("a post");
    vellora::UserComment comment{"Ann", 0, "", false, {{"Bea", "55"}}, "So <b>cool</b>", "1700000000"};
    gateway.CommentOnPost(post.id, comment, NoteActivity("commented"), NoteError());
    Settle();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1], "CommentPosted");
    // The recorded call shows the target, "comment:" plus the post's id, and the exact text. The
    // tags in the comment arrive just as ToJsonText() writes them.
    const auto call = SocialCalls("PostActivity").back();
    EXPECT_EQ(call.arguments, (std::vector<std::string>{"comment:" + post.id, comment.ToJsonText()}));

    order.clear();
    // No failure is scripted here: the service itself rejects an id that belongs to no post.
    gateway.CommentOnPost("999999", comment, NoteActivity("commented"), NoteError());
    Settle();
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0].rfind("error: ", 0), 0u) << "an unknown post, and no event";
}

TEST_F(GetSocialManagerActivitiesTest, TheBoostRewritesOnlyTheLikesAndTheBoostedFlag) {
    auto original = SamplePost();
    auto post = Published(original.ToJsonText());
    std::optional<platform::Activity> updated;
    gateway.UpdatePostLikes(post.id, 480, [&](const platform::Activity& activity) { updated = activity; },
                            NoteError());
    Settle();
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->id, post.id);
    // The new count replaces the old one and is not added to it: 12 likes become 480, not 492.
    // Everything else must equal the original.
    auto expected = original;
    expected.fakeLikes = 480;
    expected.isBoosted = true;
    // Comparing the texts catches a field that was dropped or changed on the way through parsing
    // and writing; reading the text back then confirms that it is still a valid record.
    EXPECT_EQ(updated->text, expected.ToJsonText());
    auto read = vellora::UserPost::FromJsonText(updated->text);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(*read, expected);
}

TEST_F(GetSocialManagerActivitiesTest, AFailedBoostStepReachesTheErrorCallback) {
    struct Case {
        std::string failing;  // an operation, or "" for a text that is no post record
        std::string text;
    };
    auto record = SamplePost().ToJsonText();
    // A boost reads the activity, parses its text and writes it back, and each case breaks one of
    // these steps. The last scripts no failure, because "not a post" already fails to parse.
    for (const auto& [failing, text] :
         {Case{"GetActivity", record}, Case{"UpdateActivity", record}, Case{"", "not a post"}}) {
        auto post = Published(text);
        if (!failing.empty()) social->Control().FailNext(failing, 1, failing + " failed", 500);
        // Created after the post is published and anew for each case, so it counts only what this
        // boost logs.
        testsupport::LogCapture logs;
        std::optional<std::string> error;
        gateway.UpdatePostLikes(post.id, 5, [](const platform::Activity&) { ADD_FAILURE(); },
                                [&](const std::string& message) { error = message; });
        Settle();
        ASSERT_TRUE(error) << failing;
        if (failing.empty()) {
            // The wording of the parse error is left open; what matters is that the error callback
            // ran and that exactly one error was logged.
            EXPECT_EQ(logs.Errors().size(), 1u) << "a text that is not a post is logged";
        } else {
            EXPECT_EQ(*error, failing + " failed");
        }
    }
}

TEST_F(GetSocialManagerActivitiesTest, FeedbackGoesToTheTopicOfItsType) {
    struct Case {
        int type;
        std::string target;
        bool posted;
    };
    // Type 7 matches none of the three topics. The request is still sent, with an empty topic
    // name, and the caller hears of it through the error callback.
    for (const auto& [type, target, posted] : {Case{0, "topic:feedback", true}, Case{1, "topic:bugreport", true},
                                               Case{2, "topic:feature_request", true}, Case{7, "topic:", false}}) {
        order.clear();
        gateway.PostFeedback(static_cast<GetSocialManager::FeedbackType>(type), R"({"text":"hi"})",
                             NoteActivity("posted"), NoteError());
        Settle();
        EXPECT_EQ(SocialCalls("PostActivity").back().arguments.at(0), target) << type;
        ASSERT_EQ(order.size(), 1u);
        EXPECT_EQ(order[0].rfind(posted ? "posted " : "error: ", 0), 0u) << type << ": " << order[0];
    }
}

// --- Reactions.

TEST_F(GetSocialManagerActivitiesTest, LikesRunTheCallbackBeforeTheEventAndFailuresPassNoMessage) {
    auto post = Published("likeable");
    gateway.LikePost(post.id, Note("liked"), Note("like failed"));
    Settle();
    gateway.DislikePost(post.id, Note("disliked"), Note("dislike failed"));
    Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"liked", "PostLiked", "disliked", "PostDisliked"}));
    // Both directions use the reaction "like": disliking takes the like away and does not add a
    // reaction of another kind.
    EXPECT_EQ(SocialCalls("AddReaction").back().arguments, (std::vector<std::string>{"like", post.id}));
    EXPECT_EQ(SocialCalls("RemoveReaction").back().arguments, (std::vector<std::string>{"like", post.id}));

    order.clear();
    testsupport::LogCapture logs;
    social->Control().FailNext("AddReaction", 1, "gone", 404);
    social->Control().FailNext("RemoveReaction", 1, "gone", 404);
    // The callback notes how many lines had been logged when it ran. Zero means that the caller is
    // told first and the error is logged afterwards.
    gateway.LikePost(post.id, Note("liked"), [&] { order.push_back("like failed, logged " +
                                                                    std::to_string(logs.Lines().size())); });
    gateway.DislikePost(post.id, Note("disliked"), Note("dislike failed"));
    Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"like failed, logged 0", "dislike failed"}));
    EXPECT_EQ(logs.Errors(),
              (std::vector<std::string>{"[GetSocialManager] Error liking post: gone", "Error disliking post: gone"}));
}

// --- Friends.

TEST_F(GetSocialManagerActivitiesTest, AddingAFriendStoresTheNewCountBeforeTheCallbackAndTheEvent) {
    auto bea = OtherPlayer("bea");
    // Reads the count from inside the callback: 1 shows that the refresh has already stored it.
    // Since the value is not zero, this read starts no further request.
    gateway.AddFriend(bea, [&] { order.push_back("added, cached " + std::to_string(gateway.FollowingCount())); },
                      NoteError());
    Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"added, cached 1", "FollowingCountUpdated 1"}));

    order.clear();
    gateway.RemoveFriend(bea, Note("removed"), NoteError());
    Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"removed", "FollowingCountUpdated 0"}));
}

TEST_F(GetSocialManagerActivitiesTest, FriendChangeFailuresLogAndPassTheirMessage) {
    auto bea = OtherPlayer("bea");
    struct Case {
        bool add;
        std::string failing, log;
    };
    // In the third case the friend is added but the count refresh that follows fails. An empty
    // `log` means that no error line is expected, although the caller still gets the message.
    for (const auto& [add, failing, log] :
         {Case{true, "AddFriends", "[GetSocialManager] Failed to add user as friend, error: refused"},
          Case{false, "RemoveFriends", "[GetSocialManager] Failed to unfollow users, error: refused"},
          Case{true, "GetFriendsCount", ""}}) {
        order.clear();
        testsupport::LogCapture logs;
        social->Control().FailNext(failing, 1, "refused", 500);
        if (add) {
            gateway.AddFriend(bea, Note("done"), NoteError());
        } else {
            gateway.RemoveFriend(bea, Note("done"), NoteError());
        }
        Settle();
        // A failed count refresh after the change fails the whole operation too.
        EXPECT_EQ(order, std::vector<std::string>{"error: refused"}) << failing;
        EXPECT_EQ(logs.Errors(), log.empty() ? std::vector<std::string>{} : std::vector<std::string>{log}) << failing;
    }
}

TEST_F(GetSocialManagerActivitiesTest, FriendTestAndCounts) {
    auto bea = OtherPlayer("bea");
    auto cem = OtherPlayer("cem");
    // Friendship counts on both sides. Bea has Cem and the current user, so her count is 2; Cem
    // has only Bea, so his is 1 and he is no friend of the current user.
    others["bea"]->AddFriends({cem}, {}, {});
    gateway.AddFriend(bea, {}, {});
    Settle();
    std::vector<std::string> answers;
    for (const auto& id : {bea, cem}) {
        gateway.IsFriendsWithUser(id, [&](bool yes) { answers.push_back(yes ? "friend" : "not a friend"); },
                                  [&] { answers.push_back("failed"); });
        gateway.GetUserFriendsCount(id, [&](int count) { answers.push_back(std::to_string(count)); }, {});
    }
    Settle();
    EXPECT_EQ(answers, (std::vector<std::string>{"friend", "2", "not a friend", "1"}));

    answers.clear();
    testsupport::LogCapture logs;
    social->Control().FailNext("IsFriend", 1, "offline", 500);
    social->Control().FailNext("GetFriendsCount", 1, "offline", 500);
    // The two calls report failure differently: the friend test logs the message and calls its
    // error callback without it, while the count hands the message over and logs nothing.
    gateway.IsFriendsWithUser(bea, [&](bool) { answers.push_back("answered"); }, [&] { answers.push_back("failed"); });
    gateway.GetUserFriendsCount(bea, [&](int) { answers.push_back("answered"); },
                                [&](const std::string& message) { answers.push_back("error: " + message); });
    Settle();
    EXPECT_EQ(answers, (std::vector<std::string>{"failed", "error: offline"}));
    EXPECT_EQ(logs.Errors(), std::vector<std::string>{"[GetSocialManager] Error while checking if friend: offline"});
}

TEST_F(GetSocialManagerActivitiesTest, ReadingAZeroFollowingCountStartsARefreshEachTime) {
    // Drops the calls made while the gateway started, so the number below belongs to the two reads
    // alone.
    social->Control().ClearCalls();
    EXPECT_EQ(gateway.FollowingCount(), 0);
    // No frame runs between the reads, so the second sends its request while the first is still
    // open. Code that reads a zero count every frame would send one each time.
    EXPECT_EQ(gateway.FollowingCount(), 0);
    EXPECT_EQ(SocialCalls("GetFriendsCount").size(), 2u);
    Settle();

    gateway.AddFriend(OtherPlayer("bea"), {}, {});
    Settle();
    // Adding a friend refreshes the count as well, so its calls are cleared before checking that a
    // read of 1 answers from the stored value.
    social->Control().ClearCalls();
    EXPECT_EQ(gateway.FollowingCount(), 1);
    EXPECT_TRUE(SocialCalls("GetFriendsCount").empty());
}

// Answers can arrive out of order; the count a later refresh found must not be replaced by an earlier one.
TEST_F(GetSocialManagerActivitiesTest, AnOlderCountAnswerDoesNotReplaceANewerOne) {
    auto bea = OtherPlayer("bea");
    social->Control().Hold("GetFriendsCount");
    gateway.UpdateFollowingCount(Note("first refresh"), NoteError());  // counts 0
    Settle();
    gateway.AddFriend(bea, Note("added"), NoteError());  // its refresh counts 1
    Settle();
    // Taken as a copy, so both ids stay at hand while the answers are released in reverse order.
    auto held = social->Control().Held();
    ASSERT_EQ(held.size(), 2u);
    social->Control().Hold("GetFriendsCount", false);
    // Index 1 is the later refresh, the one begun by AddFriend. Its answer of 1 is delivered
    // before the older answer of 0.
    social->Control().Release(held[1].id);
    Settle();
    social->Control().Release(held[0].id);
    Settle();
    // The older answer still runs its callback, so its caller is not left waiting, but it neither
    // changes the stored count nor raises FollowingCountUpdated.
    EXPECT_EQ(order, (std::vector<std::string>{"added", "FollowingCountUpdated 1", "first refresh"}));
    EXPECT_EQ(gateway.FollowingCount(), 1);
}

// --- Notifications.

TEST_F(GetSocialManagerActivitiesTest, RewardsTravelAsAnActionOnlyWhenAnAmountIsSet) {
    auto bea = OtherPlayer("bea");
    struct Case {
        int credit, premiumCredit;
        bool action;
    };
    // One amount above zero is enough for an action, and the action then names both. With 50 and 0
    // the data is credit "50" and premiumCredit "0", as text.
    for (const auto& [credit, premiumCredit, action] : {Case{0, 0, false}, Case{50, 0, true}, Case{0, 3, true}}) {
        order.clear();
        gateway.SendNotification({bea}, "A gift", Note("sent"), NoteError(), credit, premiumCredit);
        Settle();
        EXPECT_EQ(order, std::vector<std::string>{"sent"});
        std::optional<platform::Page<platform::SocialNotification>> inbox;
        // Read through Bea's own client, so the check covers what the receiver gets and not just
        // what was sent.
        others["bea"]->GetNotifications({"unread"}, {},
                                        [&](const platform::Page<platform::SocialNotification>& page) { inbox = page; },
                                        {});
        Settle();
        ASSERT_TRUE(inbox && !inbox->entries.empty());
        // Earlier rounds leave their notifications unread with the same text, so only the front
        // entry belongs to this round.
        const auto& newest = inbox->entries.front();
        EXPECT_EQ(newest.text, "A gift");
        EXPECT_EQ(newest.sender, social->CurrentUser().id);
        ASSERT_EQ(newest.action.has_value(), action) << credit << "/" << premiumCredit;
        if (action) {
            EXPECT_EQ(newest.action->type, "reward");
            EXPECT_EQ(newest.action->data, (std::map<std::string, std::string>{
                                               {"credit", std::to_string(credit)},
                                               {"premiumCredit", std::to_string(premiumCredit)}}));
        }
    }
}

TEST_F(GetSocialManagerActivitiesTest, UnreadCountAndMarkingReadOrConsumed) {
    auto bea = OtherPlayer("bea");
    const auto me = social->CurrentUser().id;
    // Sent by the other player, because the gateway's unread count is about what the current user
    // has received.
    for (int i = 0; i < 3; ++i) others["bea"]->SendNotification({me}, {"hello " + std::to_string(i), {}}, {}, {});
    Settle();
    std::vector<std::string> ids;
    social->GetNotifications({"unread"}, {}, [&](const platform::Page<platform::SocialNotification>& page) {
        for (const auto& notification : page.entries) ids.push_back(notification.id);
    }, {});
    Settle();
    ASSERT_EQ(ids.size(), 3u);

    std::vector<int> counts;
    auto count = [&] {
        gateway.GetNotificationCount([&](int unread) { counts.push_back(unread); }, NoteError());
        Settle();
    };
    count();
    // The flag selects the status: false sends "read", true sends "consumed". The ids are split
    // between the two so that both are used.
    gateway.SetNotificationAsRead({ids[0]}, false, Note("read"), NoteError());
    Settle();
    gateway.SetNotificationAsRead({ids[1], ids[2]}, true, Note("consumed"), NoteError());
    Settle();
    count();
    // Three are unread at first. One marked read and two marked consumed leave 0, so either status
    // takes a notification out of the count.
    EXPECT_EQ(counts, (std::vector<int>{3, 0}));
    EXPECT_EQ(order, (std::vector<std::string>{"read", "consumed"}));
    EXPECT_EQ(SocialCalls("SetNotificationStatus")[0].arguments.at(0), "read");
    EXPECT_EQ(SocialCalls("SetNotificationStatus")[1].arguments.at(0), "consumed");
}

TEST_F(GetSocialManagerActivitiesTest, PushSwitchRoundTrip) {
    std::vector<std::string> answers;
    auto read = [&] {
        gateway.IsNotificationEnabled([&](bool on) { answers.push_back(on ? "on" : "off"); },
                                      [&](const std::string& message) { answers.push_back("error: " + message); });
        Settle();
    };
    // Off comes first and on second, so whatever the switch was before, at least one of the two
    // calls has to change it.
    gateway.ToggleNotification(false, Note("switched"), NoteError());
    Settle();
    read();
    gateway.ToggleNotification(true, Note("switched"), NoteError());
    Settle();
    read();
    EXPECT_EQ(answers, (std::vector<std::string>{"off", "on"}));
    EXPECT_EQ(order, (std::vector<std::string>{"switched", "switched"}));
}

// Every notification operation hands the service's message to its error callback.
TEST_F(GetSocialManagerActivitiesTest, NotificationFailuresPassTheirMessage) {
    struct Case {
        std::string failing;
        std::function<void()> call;
    };
    // Each success callback either fails the test or notes "never", so a call that succeeded would
    // show. The lambdas run only in the loop below, after their failure has been scripted.
    const std::vector<Case> cases = {
        {"CountNotifications", [&] { gateway.GetNotificationCount([](int) { ADD_FAILURE(); }, NoteError()); }},
        {"SetNotificationStatus", [&] { gateway.SetNotificationAsRead({"1"}, true, Note("never"), NoteError()); }},
        {"SendNotification", [&] { gateway.SendNotification({"1"}, "x", Note("never"), NoteError(), 0, 0); }},
        {"SetPushNotificationsEnabled", [&] { gateway.ToggleNotification(true, Note("never"), NoteError()); }},
        {"GetPushNotificationsEnabled",
         [&] { gateway.IsNotificationEnabled([](bool) { ADD_FAILURE(); }, NoteError()); }},
    };
    for (const auto& [failing, call] : cases) {
        order.clear();
        social->Control().FailNext(failing, 1, "down", 500);
        call();
        Settle();
        // The whole list is compared, so the error callback must run exactly once and nothing else
        // may be noted beside it.
        EXPECT_EQ(order, std::vector<std::string>{"error: down"}) << failing;
    }
}

}  // namespace
