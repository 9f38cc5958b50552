/*
 * Runs the social gateway against a local social service and a local backend, and checks what it
 * sends, what it caches and in which order it reports results. Requests are asynchronous: a test
 * makes its calls, lets Settle() run the queued work, then compares the gateway's cached user with
 * the service's own. The sign-in tests share one list, to which events, success callbacks and
 * errors append their names, so a single comparison covers order, duplicates and unwanted calls.
 * Failures are armed by call name with FailNext, which has to come after any setup that makes the
 * same call.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/OnlineServicesFixture.h"
#include "core/services/GetSocialManager.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {

using vellora::GetSocialManager;

// Fixture that turns events and callbacks into entries of one list. Handlers and callbacks capture
// the fixture, so it has to outlive any request that may still answer.
class GetSocialManagerTest : public testsupport::OnlineServicesTest {
protected:
    // Records the order in which callbacks and the gateway's sign-in events run.
    void WatchSignInEvents(GetSocialManager& gateway) {
        // Each call adds another pair of handlers. A test that calls this again without clearing
        // `subscriptions` would see every later event twice in `order`.
        subscriptions.push_back(gateway.UserLoggedIn.Subscribe([this] { order.push_back("UserLoggedIn"); }));
        subscriptions.push_back(gateway.UserSignedUp.Subscribe([this] { order.push_back("UserSignedUp"); }));
    }
    GetSocialManager::Action Note(const std::string& what) {
        return [this, what] { order.push_back(what); };
    }
    GetSocialManager::ErrorAction NoteError() {
        return [this](const std::string& message) { order.push_back("error: " + message); };
    }
    // Reads the service's own user, not the gateway's cached copy, so it shows what was really
    // stored. "<absent>" keeps a missing key apart from one holding an empty string, which
    // GetPublicProperty cannot do.
    std::string PublicOf(const std::string& key) {
        const auto& properties = social->CurrentUser().publicProperties;
        auto found = properties.find(key);
        return found == properties.end() ? "<absent>" : found->second;
    }

    std::vector<std::string> order;
    // Declared after `order`, so it is destroyed first, and the handlers' subscriptions go before
    // the list they write to.
    std::vector<engine::Subscription> subscriptions;
};

// --- The identity token.

TEST_F(GetSocialManagerTest, TheTokenIsTheMd5OfTheSaltAndTheDecimalId) {
    // RFC 1321, appendix A.5, with the salt taking the text up to its last digits.
    struct Case {
        std::string salt;
        std::int64_t id;
        std::string digest;
    };
    // This holds 79 characters, and the id 0 supplies the 80th as the digit "0". The second case
    // cuts the same text at 64 and lets the 16-digit id 5678901234567890 finish it, so both must
    // give one digest. The third joins 61 characters and the id 9.
    const std::string digits80 = "1234567890123456789012345678901234567890123456789012345678901234567890123456789";
    for (const auto& [salt, id, digest] :
         {Case{digits80, 0, "57edf4a22be3c955ac49da2e2107b67a"},
          Case{digits80.substr(0, 64), 5678901234567890, "57edf4a22be3c955ac49da2e2107b67a"},
          Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz012345678", 9,
               "d174ab98d277d9f5a5611c2c9f419d9f"}}) {
        // The salt changes on each pass and the token must follow it, so the salt has to be read
        // per call rather than kept from the first one.
        scope.Configure({{GetSocialManager::IdentitySaltKey, salt}});
        EXPECT_EQ(GetSocialManager::GenerateAuthenticationToken(id), digest) << id;
    }
    // The identity has to carry the id as decimal text and the same token that
    // GenerateAuthenticationToken gives for it.
    scope.Configure({{GetSocialManager::IdentitySaltKey, digits80}});
    auto identity = GetSocialManager::GenerateUserIdentity(0);
    EXPECT_EQ(identity.provider, "beamable_id");
    EXPECT_EQ(identity.userId, "0");
    EXPECT_EQ(identity.token, "57edf4a22be3c955ac49da2e2107b67a");
}

TEST_F(GetSocialManagerTest, TheDefaultSaltGivesStableUnrelatedTokens) {
    EXPECT_EQ(std::string(GetSocialManager::DefaultIdentitySalt).size(), 25u);
    auto seven = GetSocialManager::GenerateAuthenticationToken(7);
    EXPECT_EQ(seven, GetSocialManager::GenerateAuthenticationToken(7));
    // 7 and 70 share their first digit, so a token built from only part of the id would show up
    // here.
    EXPECT_NE(seven, GetSocialManager::GenerateAuthenticationToken(70));
    // An MD5 digest is 16 bytes, written here as 32 lowercase hex digits.
    ASSERT_EQ(seven.size(), 32u);
    EXPECT_EQ(seven.find_first_not_of("0123456789abcdef"), std::string::npos);
    // This salt is also 25 characters long, so only its content can account for the different
    // token.
    scope.Configure({{GetSocialManager::IdentitySaltKey, "another build's salt....."}});
    EXPECT_NE(GetSocialManager::GenerateAuthenticationToken(7), seven);
}

TEST_F(GetSocialManagerTest, NeitherTheSaltNorTheTokenIsLogged) {
    // Debug lines have to be on and the capture in place before the gateway starts, or the lines
    // most likely to carry a secret would not be examined.
    engine::Log::SetDebugEnabled(true);
    testsupport::LogCapture logs;
    const std::string salt = "a-salt-nobody-may-read-25";
    scope.Configure({{GetSocialManager::IdentitySaltKey, salt}});
    auto& gateway = StartedSocial();
    auto identity = GetSocialManager::GenerateUserIdentity(BackendAccount());
    gateway.Login(identity, {}, {});
    // Makes one InitWithIdentity call fail, so that the failure path runs under the capture as
    // well as the successful one.
    social->Control().FailNext("InitWithIdentity", 1, "refused", 401);
    gateway.Login(identity, {}, {});
    gateway.Signup(identity, {}, {});
    Settle();
    // An empty string is found at position 0 of any text, so with an empty proof the last check in
    // the loop would fail on every line for the wrong reason.
    ASSERT_FALSE(backend->SessionProof().empty());
    for (const auto& line : logs.Lines()) {
        EXPECT_EQ(line.text.find(salt), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(identity.token), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(backend->SessionProof()), std::string::npos) << line.text;
    }
}

// --- Component and user.

TEST_F(GetSocialManagerTest, StartInitialisesTheClientCachesItsUserAndRefreshesTheFollowingCount) {
    // Social() hands out the gateway before it has cached a user, which is why the first checks
    // come ahead of Settle().
    auto& gateway = Social();
    EXPECT_EQ(gateway.GetNode().Name(), "GetSocialManager");
    EXPECT_EQ(&gateway.User(), &social->CurrentUser()) << "before the cache, the service's user";
    Settle();
    EXPECT_TRUE(social->IsInitialized());
    EXPECT_EQ(gateway.User().id, social->CurrentUser().id);
    // The addresses differ once the start is done: the gateway now returns its own copy, which
    // later changes only when the gateway refreshes it.
    EXPECT_NE(&gateway.User(), &social->CurrentUser());
    EXPECT_TRUE(gateway.User().anonymous);
    EXPECT_FALSE(gateway.IsUserLoggedIn());
    ASSERT_EQ(SocialCalls("GetFriendsCount").size(), 1u);
    EXPECT_EQ(SocialCalls("GetFriendsCount")[0].arguments.at(0), social->CurrentUser().id);

    // A second component removes itself; a service given after the start connects at once.
    auto& second = TestScene().CreateRoot("Another").AddComponent<GetSocialManager>();
    // The second component is gone after Settle(), so the plain reference must not be used from
    // then on. The Ref can be tested and turns false.
    engine::Ref<GetSocialManager> secondRef(second);
    second.SetService(social);
    Settle();
    EXPECT_FALSE(secondRef);
    // Still one Init: the duplicate was given the same service but did not initialise it again.
    EXPECT_EQ(SocialCalls("Init").size(), 1u);
}

TEST_F(GetSocialManagerTest, PropertiesOfTheCurrentUserAndOfOthers) {
    auto& gateway = StartedSocial();
    gateway.UpdatePublicProperty("bio", "hello");
    gateway.UpdatePrivateProperty("bid", "42");
    Settle();
    EXPECT_EQ(gateway.GetPublicProperty("bio"), "hello");
    EXPECT_EQ(gateway.GetPrivateProperty("bid"), "42");
    // A key that was never set reads as an empty string, not as an error.
    EXPECT_EQ(gateway.GetPublicProperty("gender"), "");
    EXPECT_EQ(gateway.PublicProperties().at("bio"), "hello");
    EXPECT_EQ(gateway.PrivateProperties().at("bid"), "42");

    auto other = OtherPlayer("bea");
    platform::UserUpdate update;
    update.publicProperties["avatar"] = "4";
    // The other player writes through a service of their own, so the gateway below has to look the
    // value up by user id.
    others["bea"]->UpdateUser(update, {}, {});
    Settle();
    struct Case {
        std::string property, userId, expected;
    };
    // A known user without the key is a success with an empty value, while an unknown user is an
    // error. The "value " prefix tells that empty success from a callback that never ran, which
    // would leave `answer` empty.
    for (const auto& [property, userId, expected] : {Case{"avatar", other, "value 4"}, Case{"bio", other, "value "},
                                                     Case{"avatar", "0000000000000000", "error"}}) {
        std::string answer;
        gateway.GetUserProperty(property, userId, [&](const std::string& value) { answer = "value " + value; },
                                [&](const std::string&) { answer = "error"; });
        Settle();
        EXPECT_EQ(answer, expected) << property << " of " << userId;
    }
}

// --- Identity.

TEST_F(GetSocialManagerTest, LoginRaisesUserLoggedInThenRunsTheCallbackAsTheIdentitysUser) {
    auto& gateway = StartedSocial();
    WatchSignInEvents(gateway);
    // `auto` copies the id here. User() returns a reference, and what it shows changes with the
    // login.
    const auto guest = gateway.User().id;
    const auto account = BackendAccount();
    gateway.Login(GetSocialManager::GenerateUserIdentity(account), Note("onLogin"), NoteError());
    Settle();
    // For a login the event comes first, so listeners have heard of the new user by the time the
    // caller's callback runs.
    EXPECT_EQ(order, (std::vector<std::string>{"UserLoggedIn", "onLogin"}));
    EXPECT_TRUE(gateway.IsUserLoggedIn());
    EXPECT_NE(gateway.User().id, guest);
    EXPECT_EQ(gateway.User().id, social->CurrentUser().id);
    EXPECT_FALSE(gateway.User().anonymous);

    // The same identity later reaches the same user.
    const auto owner = gateway.User().id;
    // Empty callbacks are allowed, and a second login with the same account must find the existing
    // user rather than make another.
    gateway.Login(GetSocialManager::GenerateUserIdentity(account), {}, {});
    Settle();
    EXPECT_EQ(gateway.User().id, owner);
}

// A login that fails after the reset must not leave a client that refuses everything, nor the old cached user.
TEST_F(GetSocialManagerTest, AFailedLoginLeavesAWorkingClientAndAFreshCachedUser) {
    struct Case {
        std::string failing;
        bool sameUser;  // a failed reset changes nothing
    };
    // A failing ResetClient stops the login while the guest is still in place, so the id stays. A
    // failing InitWithIdentity comes after the reset, so the client has to start again with a new
    // anonymous user and the id changes.
    for (const auto& [failing, sameUser] : {Case{"ResetClient", true}, Case{"InitWithIdentity", false}}) {
        auto& gateway = StartedSocial();
        const auto before = gateway.User().id;
        WatchSignInEvents(gateway);
        // Both rounds share one fixture, so the error noted in the first would otherwise be
        // compared again in the second.
        order.clear();
        social->Control().FailNext(failing, 1, "login refused", 401);
        std::optional<std::string> stateAtError;
        gateway.Login(GetSocialManager::GenerateUserIdentity(77), Note("onLogin"), [&](const std::string& message) {
            order.push_back("error: " + message);
            // Captured inside the callback, because checking after Settle() could not tell whether
            // the client was usable and the cache fresh at the moment the caller heard of the
            // error.
            stateAtError = (social->IsInitialized() ? "initialised " : "reset ") + gateway.User().id;
        });
        Settle();
        EXPECT_EQ(order, std::vector<std::string>{"error: login refused"}) << failing;
        ASSERT_TRUE(stateAtError) << failing;
        EXPECT_EQ(*stateAtError, "initialised " + social->CurrentUser().id) << failing;
        EXPECT_TRUE(social->CurrentUser().anonymous) << failing;
        EXPECT_EQ(social->CurrentUser().id == before, sameUser) << failing;

        // A real write proves that the client accepts requests again and that the gateway's cache
        // still follows them.
        gateway.UpdateUsername("works again");
        Settle();
        EXPECT_EQ(social->CurrentUser().displayName, "works again") << failing;
        EXPECT_EQ(gateway.User().displayName, "works again") << failing;
    }
}

TEST_F(GetSocialManagerTest, SignupAttachesTheIdentityRunsTheCallbackThenRaisesUserSignedUp) {
    auto& gateway = StartedSocial();
    WatchSignInEvents(gateway);
    const auto guest = gateway.User().id;
    gateway.Signup(GetSocialManager::GenerateUserIdentity(BackendAccount()), Note("onSignup"), NoteError());
    Settle();
    // The reverse of a login: the caller's callback runs before the event is raised.
    EXPECT_EQ(order, (std::vector<std::string>{"onSignup", "UserSignedUp"}));
    EXPECT_EQ(social->CurrentUser().id, guest) << "the guest keeps its profile";
    EXPECT_TRUE(gateway.IsUserLoggedIn());
    EXPECT_FALSE(gateway.User().anonymous);
}

TEST_F(GetSocialManagerTest, SignupOnASignedInUserResetsFirstAndAttachesOnce) {
    auto& gateway = StartedSocial();
    gateway.Login(GetSocialManager::GenerateUserIdentity(BackendAccount()), {}, {});
    Settle();
    // Copied before the signup, to show that the new identity was not attached to the user already
    // signed in.
    const auto signedIn = gateway.User().id;
    WatchSignInEvents(gateway);
    const auto nextAccount = NewBackendAccount();
    // Drops the calls made by the start and the login, so the counts below belong to this signup
    // alone.
    social->Control().ClearCalls();
    gateway.Signup(GetSocialManager::GenerateUserIdentity(nextAccount), Note("onSignup"), NoteError());
    Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"onSignup", "UserSignedUp"}));
    EXPECT_EQ(SocialCalls("ResetUser").size(), 1u);
    // One attach in total: the reset must come before it, not follow a first attempt on the old
    // user.
    EXPECT_EQ(SocialCalls("AddIdentity").size(), 1u);
    EXPECT_NE(gateway.User().id, signedIn);
    EXPECT_FALSE(social->CurrentUser().anonymous);
}

// After the switch the cache names the identity's owner, not the guest the device was before.
TEST_F(GetSocialManagerTest, SignupWithAnOwnedIdentityEndsSignedInAsItsOwner) {
    OtherPlayer("owner");
    // Gives the identity an owner before the gateway starts, so attaching it to the guest later
    // runs into a conflict.
    others["owner"]->AddIdentity(OtherIdentity("owner"), {}, {}, {});
    Settle();
    const auto owner = others["owner"]->CurrentUser().id;

    auto& gateway = StartedSocial();
    SignInBackendAs("owner");  // the owner's account, on a second device
    WatchSignInEvents(gateway);
    // The identity is built from the backend account just signed in to, so it names the one the
    // owner attached.
    gateway.Signup(GetSocialManager::GenerateUserIdentity(backend->CurrentUser().id), Note("onSignup"), NoteError());
    Settle();
    // The conflict is settled by switching users and counts as a success, so NoteError adds
    // nothing to the list.
    EXPECT_EQ(order, (std::vector<std::string>{"onSignup", "UserSignedUp"}));
    EXPECT_EQ(social->CurrentUser().id, owner);
    EXPECT_EQ(gateway.User().id, owner);
}

TEST_F(GetSocialManagerTest, AFailedSignupStepReportsItsMessageAndRaisesNothing) {
    struct Case {
        std::string failing;
        bool signedInFirst;
        bool ownedIdentity;
    };
    int round = 0;
    // Each case sets up the one situation in which its step runs: a guest with a free identity
    // reaches AddIdentity, a signed-in user needs ResetUser first, and an identity with an owner
    // leads to SwitchUser.
    for (const auto& [failing, signedInFirst, ownedIdentity] :
         {Case{"AddIdentity", false, false}, Case{"ResetUser", true, false}, Case{"SwitchUser", false, true}}) {
        ++round;
        auto& gateway = StartedSocial();
        if (signedInFirst) {
            gateway.Login(GetSocialManager::GenerateUserIdentity(NewBackendAccount()), {}, {});
            Settle();
        }
        if (ownedIdentity) {
            // The owner's name contains the failing step, which keeps it apart from players made
            // in other rounds.
            const auto owner = "owner" + failing;
            OtherPlayer(owner);
            others[owner]->AddIdentity(OtherIdentity(owner), {}, {}, {});
            Settle();
            SignInBackendAs(owner);
        } else {
            // A fresh account gives an identity that nobody owns yet, so no conflict hides the
            // step under test.
            NewBackendAccount();
        }
        auto identity = GetSocialManager::GenerateUserIdentity(backend->CurrentUser().id);
        Settle();
        // Handlers from the round before are still subscribed and also record the setup login of
        // this round. Both lists are emptied so that only the signup below is seen, and seen once.
        order.clear();
        subscriptions.clear();
        WatchSignInEvents(gateway);
        // Armed only after the setup has settled, because the setup's own calls could otherwise
        // use up the single failure.
        social->Control().FailNext(failing, 1, failing + " failed", 500);
        gateway.Signup(identity, Note("onSignup"), NoteError());
        Settle();
        EXPECT_EQ(order, std::vector<std::string>{"error: " + failing + " failed"}) << failing;
    }
}

TEST_F(GetSocialManagerTest, ResetReplacesTheUserByANewAnonymousOne) {
    auto& gateway = StartedSocial();
    gateway.Login(GetSocialManager::GenerateUserIdentity(BackendAccount()), {}, {});
    Settle();
    const auto signedIn = gateway.User().id;
    ASSERT_FALSE(gateway.User().anonymous);
    gateway.Reset(Note("reset"), NoteError());
    Settle();
    EXPECT_EQ(order, std::vector<std::string>{"reset"});
    EXPECT_NE(gateway.User().id, signedIn);
    EXPECT_TRUE(gateway.User().anonymous);

    // The failing reset runs after a good one, so only the last entry is compared; "reset" is
    // still in the list before it.
    social->Control().FailNext("ResetUser", 1, "no reset", 500);
    gateway.Reset(Note("reset"), NoteError());
    Settle();
    EXPECT_EQ(order.back(), "error: no reset");
}

// --- Profile writes.

TEST_F(GetSocialManagerTest, PlayerLevelIsWrittenOnlyWhenItRaisesTheStoredOneAndNeverNegative) {
    struct Case {
        std::optional<std::string> stored;
        int level;
        std::string expected;
    };
    // A stored 3 rises to 5, while a stored 7 or an equal 5 stays. "abc" does not count as a level
    // and is replaced. A negative level writes nothing, whether the key is missing or holds 3.
    const std::vector<Case> cases = {
        {"7", 5, "7"}, {"3", 5, "5"}, {"abc", 5, "5"}, {std::nullopt, 5, "5"},
        {"5", 5, "5"}, {std::nullopt, -1, "<absent>"}, {"3", -2, "3"},
    };
    auto& gateway = StartedSocial();
    for (const auto& [stored, level, expected] : cases) {
        // Without a new user, the level left by one case would become the stored value of the
        // next.
        gateway.Reset({}, {});  // a fresh user holds no "level"
        Settle();
        if (stored) gateway.UpdatePublicProperty("level", *stored);
        Settle();
        // Taken after the stored value has been written, so that the setup's own update is not
        // counted.
        const auto writes = SocialCalls("UpdateUser").size();
        gateway.UpdatePlayerLevel(level);
        Settle();
        EXPECT_EQ(PublicOf("level"), expected) << stored.value_or("none") << " then " << level;
        // A write is expected only if the value changes. For {none, -1} both sides are "<absent>",
        // which gives 0 writes; for {"3", 5} they are "5" and "3", which gives 1.
        EXPECT_EQ(SocialCalls("UpdateUser").size() - writes, expected == stored.value_or("<absent>") ? 0u : 1u)
            << stored.value_or("none") << " then " << level;
    }
}

TEST_F(GetSocialManagerTest, ProfileWritesSetTheirKeysLogAndCache) {
    engine::Log::SetDebugEnabled(true);
    auto& gateway = StartedSocial();
    testsupport::LogCapture logs;
    // Larger than 32 bits can hold: cut down to 32 bits, it would be stored as 705032704.
    gateway.UpdateFollowersCount(5'000'000'000ULL);
    gateway.UpdateAvatar("3");
    gateway.UpdateBio("Yet to explore the world!");
    gateway.UpdateUsername("Ann");
    Settle();
    EXPECT_EQ(PublicOf("vellora_followers"), "5000000000");
    EXPECT_EQ(PublicOf("avatar"), "3");
    EXPECT_EQ(PublicOf("bio"), "Yet to explore the world!");
    EXPECT_EQ(gateway.User().displayName, "Ann") << "cached after the write";
    EXPECT_TRUE(logs.Contains("[GetSocialManager] Updated user data"));

    // These writes take no callbacks, so the log is where a failure shows. The error line is the
    // service's message alone, and the stored bio keeps its earlier value.
    social->Control().FailNext("UpdateUser", 1, "property refused", 400);
    gateway.UpdateBio("lost");
    Settle();
    EXPECT_EQ(logs.Errors(), std::vector<std::string>{"property refused"});
    EXPECT_EQ(PublicOf("bio"), "Yet to explore the world!");
}

TEST_F(GetSocialManagerTest, OnboardingSendsOnlyTheKeysTheUserLacksInOneUpdate) {
    auto& gateway = StartedSocial();
    // Gives the user three of the six keys offered below, with other values, so that an overwrite
    // would be visible.
    platform::UserUpdate held;
    held.publicProperties = {{"bio", "mine"}, {"gender", "Female"}};
    held.privateProperties = {{"bid", "1"}};
    gateway.BatchUpdate(held);
    Settle();
    social->Control().ClearCalls();

    const platform::SocialProperties publicSet = {{"bio", "new"}, {"gender", "Male"}, {"level", "0"}, {"avatar", "1"}};
    const platform::SocialProperties privateSet = {{"bid", "2"}, {"referer", "organic"}};
    // Starts without a value, so a callback that never runs does not pass for one that saw
    // `false`.
    std::optional<bool> cachedAtSuccess;
    gateway.AddOnboardingProperties(publicSet, privateSet, [&] {
        cachedAtSuccess = gateway.User().publicProperties.count("level") > 0;
    }, NoteError());
    Settle();
    ASSERT_EQ(SocialCalls("UpdateUser").size(), 1u);
    // bio, gender and bid are held already and drop out; avatar, level and referer remain and
    // travel in one call.
    EXPECT_EQ(SocialCalls("UpdateUser")[0].arguments,
              (std::vector<std::string>{"", "public:avatar=1", "public:level=0", "private:referer=organic"}));
    EXPECT_EQ(PublicOf("bio"), "mine");
    EXPECT_EQ(cachedAtSuccess, false) << "the cache follows the callback";
    EXPECT_EQ(gateway.User().publicProperties.at("level"), "0");

    // Everything held: an empty update, still a success.
    bool succeeded = false;
    // The first call stored the three missing keys, so the same sets now have nothing left to add.
    gateway.AddOnboardingProperties(publicSet, privateSet, [&] { succeeded = true; }, NoteError());
    Settle();
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(SocialCalls("UpdateUser").back().arguments, std::vector<std::string>{""});

    // Even an update that would add nothing is sent, so it can fail, and that failure must reach
    // the caller.
    social->Control().FailNext("UpdateUser", 1, "busy", 500);
    gateway.AddOnboardingProperties(publicSet, privateSet, Note("never"), NoteError());
    Settle();
    EXPECT_EQ(order, std::vector<std::string>{"error: busy"});
}

TEST_F(GetSocialManagerTest, WithoutAServiceRequestsFailLater) {
    // Instance() makes a gateway that no service is given to, so both requests below fail on their
    // own.
    auto& gateway = GetSocialManager::Instance();
    std::vector<std::string> failures;
    gateway.Login(GetSocialManager::GenerateUserIdentity(1), {}, [&](const std::string& m) { failures.push_back(m); });
    gateway.LikePost("1", {}, [&] { failures.push_back("like"); });
    // A failure delivered inside the call would run the caller's handler before the caller had
    // finished its own step.
    EXPECT_TRUE(failures.empty()) << "never inside the call";
    Settle();
    // The failures arrive in the order of the requests. LikePost's error callback takes no
    // message, so the test notes its own word.
    EXPECT_EQ(failures, (std::vector<std::string>{"No social service is installed", "like"}));
    EXPECT_FALSE(gateway.IsUserLoggedIn());
    // User() still returns a usable object without a service, one with an empty id.
    EXPECT_EQ(gateway.User().id, "");
}

}  // namespace
