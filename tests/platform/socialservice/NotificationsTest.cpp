/*
 * Sends or triggers notifications on simulated devices and reads them back from the recipient's
 * inbox. Ready initialises a device at its first use, and Inbox fetches the statuses unread and
 * read unless told otherwise. Entries come newest first, so index 0 is the last thing sent. Calls
 * answer through callbacks that Await and AwaitDone turn into a value or an error, while the
 * listener test also has to move the manual clock and drain the dispatcher itself.
 */
#include <gtest/gtest.h>

#include "SocialFixture.h"

namespace platform {
namespace {

class NotificationsTest : public SocialFixture {};

TEST_F(NotificationsTest, TheSenderIsWhoeverIsSignedInOrTheServiceItself) {
    NotificationContent reward{"You got a reward",
                               NotificationAction{"reward", {{"credit", "50"}, {"premiumCredit", "0"}}}};
    ASSERT_TRUE(
        AwaitDone([&](auto ok, auto fail) { Ready("mallory").SendNotification({Id("bob")}, reward, ok, fail); }).value);
    // Ready is called for its side effect: Device below only hands out the device and does not
    // initialise it.
    Ready("admin");
    // The bytes 0xff and 0xfe never occur in UTF-8, so the value comes back equal only if action
    // data is kept byte for byte. The space ends the second hex escape, which would otherwise take
    // in any hex digits that follow.
    const std::string raw = "\xff\xfe not UTF-8";
    Device("admin").SendSystemNotification(
        {Id("bob")}, {"Your upload ready", NotificationAction{"post_upload", {{"postType", "2"}, {"raw", raw}}}});

    auto inbox = Inbox("bob");
    ASSERT_EQ(inbox.entries.size(), 2u);
    // Sent last, so it comes first. The sender is the fixed name "system" and not the id of admin,
    // whose device sent it.
    EXPECT_EQ(inbox.entries[0].sender, "system");
    EXPECT_EQ(inbox.entries[0].action->data.at("postType"), "2");
    EXPECT_EQ(inbox.entries[0].action->data.at("raw"), raw);
    // The content passed in names no sender; the service fills in the id of the user signed in on
    // the sending device.
    EXPECT_EQ(inbox.entries[1].sender, Id("mallory"));
    EXPECT_EQ(inbox.entries[1].status, "unread");
    EXPECT_EQ(inbox.entries[1].action->type, "reward");
    EXPECT_EQ(inbox.entries[1].action->data, reward.action->data);
    EXPECT_TRUE(Inbox("mallory").entries.empty());

    auto plain = AwaitDone([&](auto ok, auto fail) {
        // Empty braces leave the action unset. It has to be unset when read back as well, not an
        // action with an empty type.
        Ready("ann").SendNotification({Id("bob")}, {"hi", {}}, ok, fail);
    });
    ASSERT_TRUE(plain.value);
    EXPECT_FALSE(Inbox("bob").entries[0].action);
}

TEST_F(NotificationsTest, OnlyTheRecipientChangesAStatusAndConsumedOnesLeaveTheInbox) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) {
                        Ready("ann").SendNotification({Id("bob")}, {"note " + std::to_string(i), {}}, ok, fail);
                    }).value);
    }
    auto inbox = Inbox("bob");
    ASSERT_EQ(inbox.entries.size(), 3u);
    // Newest first, so ids[0] is "note 2", ids[1] is "note 1" and ids[2] is "note 0".
    EXPECT_EQ(inbox.entries[0].text, "note 2");
    std::vector<std::string> ids;
    // The ids are copied because the inbox is fetched again below, and positions shift once an
    // entry leaves it.
    for (const auto& n : inbox.entries) ids.push_back(n.id);

    // Having sent the notifications gives ann no right to them. The refusal covers the whole call:
    // the count below is still 3.
    auto stolen = AwaitDone([&](auto ok, auto fail) { Ready("ann").SetNotificationStatus("consumed", ids, ok, fail); });
    EXPECT_EQ(stolen.error, "Only the recipient can change a notification's status");
    // Yields an optional, so a call that fails compares unequal to any number instead of passing
    // as 0.
    auto unread = [&] {
        return Await<int>([&](auto ok, auto fail) { Ready("bob").CountNotifications({"unread"}, ok, fail); }).value;
    };
    EXPECT_EQ(unread(), 3);

    ASSERT_TRUE(
        AwaitDone([&](auto ok, auto fail) { Ready("bob").SetNotificationStatus("read", {ids[0]}, ok, fail); }).value);
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) {
                    Ready("bob").SetNotificationStatus("consumed", {ids[1]}, ok, fail);
                }).value);
    // Of three unread, "note 2" became read and "note 1" consumed, which leaves "note 0".
    EXPECT_EQ(unread(), 1);
    inbox = Inbox("bob");
    ASSERT_EQ(inbox.entries.size(), 2u);
    EXPECT_EQ(inbox.entries[0].status, "read");
    EXPECT_EQ(inbox.entries[1].text, "note 0");
    // A consumed notification is not deleted; it is still listed when its status is asked for.
    EXPECT_EQ(Inbox("bob", {"consumed"}).entries.size(), 1u);
    // The id belongs to bob, so the status name is the only thing left to refuse.
    EXPECT_TRUE(AwaitDone([&](auto ok, auto fail) {
                    Ready("bob").SetNotificationStatus("archived", {ids[0]}, ok, fail);
                }).error);

    // Three notifications at two per page: the first page is not the last, and its cursor leads to
    // a second page holding just "note 0".
    auto first = Await<Page<SocialNotification>>([&](auto ok, auto fail) {
        Ready("bob").GetNotifications({"unread", "read", "consumed"}, {2, ""}, ok, fail);
    });
    EXPECT_FALSE(first.value->lastPage);
    auto second = Await<Page<SocialNotification>>([&](auto ok, auto fail) {
        Ready("bob").GetNotifications({"unread", "read", "consumed"}, {2, first.value->nextCursor}, ok, fail);
    });
    EXPECT_TRUE(second.value->lastPage);
    EXPECT_EQ(second.value->entries.at(0).text, "note 0");
}

TEST_F(NotificationsTest, TheServiceTellsAuthorsAboutLikesCommentsTagsAndNewFriends) {
    auto post = Post("ann", "my post");
    EXPECT_TRUE(AwaitDone([&](auto ok, auto fail) { Ready("ann").AddReaction("like", post.id, ok, fail); }).value);
    EXPECT_TRUE(Inbox("ann").entries.empty());  // nobody is told about their own like

    EXPECT_TRUE(AwaitDone([&](auto ok, auto fail) { Ready("bob").AddReaction("like", post.id, ok, fail); }).value);
    // One comment causes two notifications, one for the comment and one for the tag. A tag is "@"
    // with the user id, not the display name, and the "!" right behind it must not be read as part
    // of the id.
    Post("bob", "comment @" + Id("ann") + "!", PostTarget::CommentOn(post.id));
    Post("carl", "with @" + Id("ann"), PostTarget::ToTopic("memes"));  // the feed copy of a post tells nobody
    Befriend("carl", "ann");

    auto inbox = Inbox("ann");
    struct Expected {
        std::string text, sender, action, key, value;
    };
    // Newest first, so the rows run against the order of the calls above. Both comment rows carry
    // the id of the post, not that of the comment.
    std::vector<Expected> expected = {
        {"carl added you as a friend", Id("carl"), "open_profile", "$user_id", Id("carl")},
        {"bob commented on your post", Id("bob"), "open_activity", "$activity_id", post.id},
        {"bob tagged you in a comment", Id("bob"), "open_activity", "$activity_id", post.id},
        {"bob liked your post", Id("bob"), "open_activity", "$activity_id", post.id}};
    // Stops the test before the loop could index past the end. The exact count also shows that
    // ann's own like and carl's topic post added nothing.
    ASSERT_EQ(inbox.entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& n = inbox.entries[i];
        EXPECT_EQ(n.text, expected[i].text);
        EXPECT_EQ(n.sender, expected[i].sender);
        ASSERT_TRUE(n.action);
        EXPECT_EQ(n.action->type, expected[i].action);
        EXPECT_EQ(n.action->data.at(expected[i].key), expected[i].value);
    }
}

TEST_F(NotificationsTest, TheListenerHearsWhatArrivesAfterItRegistered) {
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) {
                    Ready("ann").SendNotification({Id("bob")}, {"old", {}}, ok, fail);
                }).value);
    std::vector<std::string> heard;
    // The lambda writes to a local of this test while the device belongs to the fixture, so the
    // listener is removed again before the test ends.
    Ready("bob").SetNotificationListener(
        [&](const SocialNotification& n) { heard.push_back(n.text + " from " + n.sender); });
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) {
                    Ready("ann").SendNotification({Id("bob")}, {"new", {}}, ok, fail);
                }).value);
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) {
                    Ready("ann").SendNotification({Id("carl")}, {"other", {}}, ok, fail);
                }).value);
    // Both sends have been answered, yet nothing is heard: delivery depends on the clock, not on
    // the send. One second and a drain bring it.
    EXPECT_TRUE(heard.empty());
    clock->AdvanceSeconds(1);
    engine::Dispatcher::Drain();
    EXPECT_EQ(heard, std::vector<std::string>{"new from " + Id("ann")});
    clock->AdvanceSeconds(5);
    engine::Dispatcher::Drain();
    // More time brings no repeat, so a notification is heard once. The one for carl never shows up
    // here.
    EXPECT_EQ(heard.size(), 1u);

    // An empty function removes the listener, so "late" is not heard even after five seconds.
    Ready("bob").SetNotificationListener({});
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) {
                    Ready("ann").SendNotification({Id("bob")}, {"late", {}}, ok, fail);
                }).value);
    clock->AdvanceSeconds(5);
    engine::Dispatcher::Drain();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(NotificationsTest, ThePushSwitchIsKeptPerUser) {
    // Returns an optional. The checks compare it with true or false, because an optional holding
    // false would itself test as true.
    auto enabled = [&](const std::string& device) {
        return Await<bool>([&](auto ok, auto fail) { Ready(device).GetPushNotificationsEnabled(ok, fail); }).value;
    };
    // The switch is on for a user who has never set it.
    EXPECT_EQ(enabled("ann"), true);
    ASSERT_TRUE(
        AwaitDone([&](auto ok, auto fail) { Ready("ann").SetPushNotificationsEnabled(false, ok, fail); }).value);
    EXPECT_EQ(enabled("ann"), false);
    EXPECT_EQ(enabled("bob"), true);
}

}  // namespace
}  // namespace platform
