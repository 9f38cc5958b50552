/*
 * Follows a device's user through its life: starting anonymous, resuming after a restart, signing
 * in with an identity, meeting a conflict, switching, resetting and updating properties. Device
 * gives a client that may not be initialized yet, Ready one that is, and Restart stands for
 * closing and reopening the app on that device. Answers arrive through the dispatcher, so tests
 * that pass their own callbacks must drain it before they look at the results.
 */
#include <gtest/gtest.h>

#include "SocialFixture.h"

namespace platform {
namespace {

class IdentityTest : public SocialFixture {
protected:
    SocialIdentity Custom() { return Account(1234567890123456); }
};

TEST_F(IdentityTest, ADeviceResumesItsUserOrStartsAnonymous) {
    auto& phone = Device("phone");
    std::vector<std::string> order;
    // Registered before Init is called, yet it must run after Init's own callback.
    phone.WhenInitialized([&] { order.push_back("waiter"); });
    phone.Init([&] { order.push_back("init"); }, {});
    // Nothing may happen inside the Init call itself; both the callbacks and the initialized state
    // wait for the drain.
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(phone.IsInitialized());
    engine::Dispatcher::Drain();
    EXPECT_EQ(order, (std::vector<std::string>{"init", "waiter"}));
    auto user = phone.CurrentUser();
    EXPECT_TRUE(user.anonymous);
    EXPECT_EQ(user.id.size(), 16u);

    Restart("phone");
    EXPECT_EQ(Ready("phone").CurrentUser().id, user.id);
    EXPECT_NE(Ready("tablet").CurrentUser().id, user.id);
}

TEST_F(IdentityTest, ACustomIdentityNamesOneUserAndItsFirstTokenMustMatch) {
    auto& phone = Device("phone");
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { phone.Init(Custom(), ok, fail); }).value);
    EXPECT_FALSE(phone.CurrentUser().anonymous);

    auto& tablet = Device("tablet");
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { tablet.Init(Custom(), ok, fail); }).value);
    // The same identity on a second device leads to the user the first device created, not to a
    // new one.
    EXPECT_EQ(tablet.CurrentUser().id, phone.CurrentUser().id);

    // The proof is still good and the token alone is wrong, which separates this check from the
    // one on sessions.
    auto forged = Custom();
    forged.token = "ffffffffffffffffffffffffffffffff";
    auto& other = Device("other");
    EXPECT_EQ(AwaitDone([&](auto ok, auto fail) { other.Init(forged, ok, fail); }).error, "invalid token");
    EXPECT_FALSE(other.IsInitialized());
}

TEST_F(IdentityTest, SignUpAttachesANewIdentityOrMeetsItsOwner) {
    auto& owner = Device("owner");
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { owner.Init(Custom(), ok, fail); }).value);

    auto& guest = Ready("guest");
    auto fresh = Account(77, "00000000000000000000000000000077");
    // The third argument handles an identity that belongs to someone else. This one is new, so it
    // can be left empty.
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { guest.AddIdentity(fresh, ok, {}, fail); }).value);
    EXPECT_FALSE(guest.CurrentUser().anonymous);

    auto& second = Ready("second");
    std::optional<SocialUser> conflict;
    bool succeeded = false;
    // The identity already has an owner, so the conflict handler must get that owner's user, the
    // success handler must stay silent, and the guest must remain anonymous.
    second.AddIdentity(
        Custom(), [&] { succeeded = true; }, [&](const SocialUser& user) { conflict = user; }, {});
    engine::Dispatcher::Drain();
    EXPECT_FALSE(succeeded);
    ASSERT_TRUE(conflict);
    EXPECT_EQ(conflict->id, owner.CurrentUser().id);
    EXPECT_TRUE(second.CurrentUser().anonymous);
    // With no conflict handler the same situation is reported as an error, so it does not go
    // unnoticed.
    auto unheard = AwaitDone([&](auto ok, auto fail) { second.AddIdentity(Custom(), ok, {}, fail); });
    EXPECT_EQ(unheard.error, "This identity belongs to another user");

    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { second.SwitchUser(Custom(), ok, fail); }).value);
    EXPECT_EQ(second.CurrentUser().id, owner.CurrentUser().id);
    // The switch has to outlast a restart: the device now resumes the owner's user and not its
    // former guest.
    Restart("second");
    EXPECT_EQ(Ready("second").CurrentUser().id, owner.CurrentUser().id);
}

TEST_F(IdentityTest, ResetsReplaceTheUserOrDropTheClient) {
    auto& phone = Ready("phone");
    auto before = phone.CurrentUser().id;
    // Replaces the user with a new anonymous one and leaves the client initialized.
    auto reset = Await<SocialUser>([&](auto ok, auto fail) { phone.ResetUser(ok, fail); });
    ASSERT_TRUE(reset.value);
    EXPECT_NE(reset.value->id, before);
    EXPECT_TRUE(reset.value->anonymous);
    EXPECT_EQ(phone.CurrentUser().id, reset.value->id);

    // Goes further than ResetUser: the client has no user afterwards, and requests fail until it
    // is initialized again.
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { phone.ResetClient(ok, fail); }).value);
    EXPECT_FALSE(phone.IsInitialized());
    EXPECT_TRUE(phone.CurrentUser().id.empty());
    EXPECT_TRUE(Await<Activity>([&](auto ok, auto fail) { phone.GetActivity("1", ok, fail); }).error);
    Restart("phone");
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { Device("phone").Init(ok, fail); }).value);
    EXPECT_NE(Device("phone").CurrentUser().id, reset.value->id);  // the device forgot its user
}

TEST_F(IdentityTest, PropertiesKeepTheirTextAndPrivateOnesStayWithTheirOwner) {
    auto& ann = Ready("ann");
    // Quotes, an SQL statement and multi-byte characters must be stored as plain text and come
    // back unchanged.
    const std::string bio = "I'm \"Ann\"; DROP TABLE social_users; -- 😀 Ünï";
    UserUpdate update;
    update.displayName = "Ann O'Neil";
    // An empty value must be kept as a property of its own. The long number is 2^64 - 1, too large
    // for a signed 64-bit integer, so it survives only if it is treated as text.
    update.publicProperties = {{"bio", bio}, {"followed_topics", ""}, {"vellora_followers", "18446744073709551615"}};
    update.privateProperties = {{"bid", "1234567890123456"}};
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { ann.UpdateUser(update, ok, fail); }).value);
    EXPECT_EQ(ann.CurrentUser().displayName, "Ann O'Neil");
    EXPECT_EQ(ann.CurrentUser().publicProperties.at("bio"), bio);
    EXPECT_EQ(ann.CurrentUser().privateProperties.at("bid"), "1234567890123456");

    auto seen = Await<SocialUser>([&](auto ok, auto fail) { Ready("bob").GetUser(ann.CurrentUser().id, ok, fail); });
    ASSERT_TRUE(seen.value);
    // Bob's view carries the public properties in full and none of the private ones.
    EXPECT_EQ(seen.value->publicProperties, update.publicProperties);
    EXPECT_TRUE(seen.value->privateProperties.empty());

    UserUpdate tooLong;
    // One value is a byte too long and the other is fine. The update is refused as a whole, so
    // "level" must not appear either.
    tooLong.publicProperties = {{"bio", std::string(SocialStore::MaxPropertyValueBytes + 1, 'x')}, {"level", "9"}};
    EXPECT_TRUE(AwaitDone([&](auto ok, auto fail) { ann.UpdateUser(tooLong, ok, fail); }).error);
    EXPECT_EQ(ann.CurrentUser().publicProperties.count("level"), 0u);
    auto missing = Await<SocialUser>([&](auto ok, auto fail) { ann.GetUser("999", ok, fail); });
    EXPECT_EQ(missing.error, "User not found: 999");
}

}  // namespace
}  // namespace platform
