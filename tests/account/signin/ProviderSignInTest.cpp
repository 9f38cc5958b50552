/*
 * Drives sign-in with Google and Facebook from the start of a run to the resulting backend
 * account, with scripted provider accounts giving the answers. SignInWith scripts an account,
 * starts the run and waits until both buttons can be pressed again, which is the sign that a run
 * is over. The tests then compare the current account id with the one before and count the social
 * gateway's sign-up and sign-in events. Cases that hold for both providers run once for each; the
 * rest name their provider directly.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "SignInFixture.h"
#include "account/signin/FacebookAuthentication.h"
#include "account/signin/GoogleAuthentication.h"
#include "engine/Time.h"
#include "platform/signin/FacebookSdk.h"
#include "platform/signin/GoogleSignIn.h"
#include "platform/signin/ProviderAccounts.h"

namespace vellora {
namespace {

using platform::ProviderKind;

// Both provider buttons on the welcome screen, the provider accounts vouched for by the local backend.
class ProviderSignInTest : public testsupport::SignInTest, public ::testing::WithParamInterface<ProviderKind> {
protected:
    ProviderSignInTest() {
        scope.Use<platform::ProviderAccounts>(accounts);
        scope.Use<platform::GoogleSignIn>(std::make_shared<platform::GoogleSignIn>());
        scope.Use<platform::FacebookSdk>(std::make_shared<platform::FacebookSdk>());
        // Ties the two local sides together: an account registered on the provider side is added
        // to the backend with the same kind, token and id, so the backend can recognise it.
        accounts->SetRegistrar([this](ProviderKind kind, const std::string& token, const std::string& id) {
            backend->AddProviderAccount(kind, token, id);
        });
        engine::Node& panel = TestScene().CreateRoot("Providers");
        // The panel stays inactive until the popup manager and the button lists are set, so
        // whatever runs on activation finds them in place.
        panel.SetActive(false);
        google = &panel.AddComponent<GoogleAuthentication>();
        facebook = &panel.AddComponent<FacebookAuthentication>();
        google->popupManager = toast;
        facebook->popupManager = toast;
        googleButton = &Press(panel, "Google");
        facebookButton = &Press(panel, "Facebook");
        google->buttons.emplace_back(googleButton);
        facebook->buttons.emplace_back(facebookButton);
        panel.SetActive(true);
        Settle();
        // Subscribed after Settle, so events raised during start-up are not counted and both
        // counters begin at 0.
        socialSignUps = GetSocialManager::Instance().UserSignedUp.Subscribe([this] { ++signedUp; });
        socialSignIns = GetSocialManager::Instance().UserLoggedIn.Subscribe([this] { ++signedIn; });
    }

    // Presses the provider's button and answers its sign-in with the account `name`.
    void SignInWith(ProviderKind kind, const std::string& name) {
        // The answer is scripted before the run starts, so it is there when the provider is asked.
        accounts->ScriptAccount(name);
        if (kind == ProviderKind::Google) {
            google->StartGoogleAuthentication();
        } else {
            facebook->StartFacebookAuthentication();
        }
        // A failed ASSERT leaves just this helper, and the calling test goes on. The Settle after
        // it answers whatever is still pending once the buttons are back.
        ASSERT_TRUE(FramesUntil([this] { return Finished(); }));
        Settle();
    }
    // Also true before a run has begun, so it says something about a run only after one was
    // started.
    bool Finished() const { return googleButton->Interactable() && facebookButton->Interactable(); }
    // The provider account `name` linked to another player's backend account; returns that account's id.
    std::int64_t LinkedElsewhere(ProviderKind kind, const std::string& name) {
        // For "cy" this registers the token "elsewhere-cy" with the provider id "cy" and attaches
        // it to the other player's account. A later SignInWith under the same name is meant to
        // meet that link. The id is read after Settle, when the attachment has been answered.
        platform::LocalBackendService& other = OtherBackend("other");
        const std::string token = std::string("elsewhere-") + name;
        backend->AddProviderAccount(kind, token, name);
        other.AttachThirdParty(kind, token, {}, {});
        Settle();
        return other.CurrentUser().id;
    }
    const platform::BackendUser& Current() { return BeamableManager::Instance().user(); }

    std::shared_ptr<platform::ProviderAccounts> accounts = std::make_shared<platform::ProviderAccounts>();
    GoogleAuthentication* google = nullptr;
    FacebookAuthentication* facebook = nullptr;
    engine::Button* googleButton = nullptr;
    engine::Button* facebookButton = nullptr;
    int signedUp = 0;
    int signedIn = 0;
    // Members are destroyed in reverse order, so both subscriptions go before the counters their
    // handlers write to.
    engine::Subscription socialSignUps;
    engine::Subscription socialSignIns;
};

// The lambda supplies the suffix of each test name. It names every kind but Google "Facebook", and
// gtest needs unique names, so a third provider needs a branch of its own here.
INSTANTIATE_TEST_SUITE_P(BothProviders, ProviderSignInTest,
                         ::testing::Values(ProviderKind::Google, ProviderKind::Facebook),
                         [](const auto& info) { return info.param == ProviderKind::Google ? "Google" : "Facebook"; });

TEST_P(ProviderSignInTest, AGuestKeepsItsAccountGainsTheLinkAndSignsUp) {
    const std::int64_t guest = Current().id;
    SignInWith(GetParam(), "ann");
    EXPECT_EQ(Current().id, guest);
    EXPECT_TRUE(Current().HasAssociation(GetParam()));
    EXPECT_EQ(signedUp, 1);
    EXPECT_EQ(signedIn, 0);
    EXPECT_EQ(Toast(), "");
}

// The e-mail is what changes the outcome: the link is added to the same account as for a guest,
// but the run counts as a sign-in, not a sign-up.
TEST_P(ProviderSignInTest, AnAccountWithAnEMailStaysAndSignsIn) {
    backend->RegisterEmail("ann@example.com", "secret1", {}, {});
    Settle();
    const std::int64_t account = Current().id;
    SignInWith(GetParam(), "ann");
    EXPECT_EQ(Current().id, account);
    EXPECT_TRUE(Current().HasAssociation(GetParam()));
    EXPECT_EQ(signedIn, 1);
    EXPECT_EQ(signedUp, 0);
}

// The account already carries ann's identity, so bob's does not join it and the run ends on a
// different account. Each run counts as a sign-up, which makes 2.
TEST_P(ProviderSignInTest, ASecondIdentityOfTheSameProviderEndsOnANewAccount) {
    SignInWith(GetParam(), "ann");
    const std::int64_t first = Current().id;
    SignInWith(GetParam(), "bob");
    EXPECT_NE(Current().id, first);
    EXPECT_TRUE(Current().HasAssociation(GetParam()));
    EXPECT_EQ(signedUp, 2);
}

// Here the phone leaves its guest account for the one that already owns the identity, so the id
// changes and the run counts as a sign-in.
TEST_P(ProviderSignInTest, AnIdentityLinkedElsewhereSwitchesToThatAccount) {
    const std::int64_t theirs = LinkedElsewhere(GetParam(), "cy");
    SignInWith(GetParam(), "cy");
    EXPECT_EQ(Current().id, theirs);
    EXPECT_EQ(signedIn, 1);
    EXPECT_EQ(signedUp, 0);
}

TEST_P(ProviderSignInTest, FailuresShowTheSignUpToastAndFreeTheButtons) {
    backend->Control().FailNext("IsThirdPartyAvailable", 1, "down");
    SignInWith(GetParam(), "ann");
    EXPECT_EQ(Toast(), "warning|Error!|Something went wrong while signing up!");
    EXPECT_TRUE(Finished());

    // The switch to an account linked elsewhere fails too.
    Seconds(6);
    LinkedElsewhere(GetParam(), "cy");
    // The first failure was armed for one call only, so this run gets past the availability check
    // and fails at GetUser instead. The expected toast has the same text as before; the six
    // seconds above let the old one go, so that it cannot satisfy the check.
    backend->Control().FailNext("GetUser", 1, "down");
    SignInWith(GetParam(), "cy");
    EXPECT_EQ(Toast(), "warning|Error!|Something went wrong while signing up!");
    EXPECT_TRUE(Finished());
    EXPECT_EQ(signedIn + signedUp, 0);
}

// Run without a parameter, so GetParam must not be called in this test or the ones below. Holding
// SignIn keeps the run open long enough to look at the button, and the scripted cancel ends it
// once released.
TEST_F(ProviderSignInTest, ButtonsTakeNoTapsWhileARunIsUnderWay) {
    accounts->ScriptCancel();
    accounts->Control().Hold("SignIn");
    google->StartGoogleAuthentication();
    Frames(2);
    EXPECT_FALSE(googleButton->Interactable());
    accounts->Control().ReleaseAll();
    EXPECT_TRUE(FramesUntil([this] { return googleButton->Interactable(); }));
}

TEST_F(ProviderSignInTest, GoogleBeforeTheBackendAnswersIsDownAndCancelIsSaid) {
    engine::Node& early = TestScene().CreateRoot("Early");
    // No frame runs between adding this component and starting it, unlike the fixture's own, which
    // was settled first. The refusal comes before the provider is asked, as the empty list of
    // SignIn calls shows.
    auto& unready = early.AddComponent<GoogleAuthentication>();
    unready.popupManager = toast;
    unready.StartGoogleAuthentication();
    EXPECT_EQ(Toast(), "warning|Auth System Down!|Please try again!");
    EXPECT_TRUE(accounts->Control().CallsOf("SignIn").empty());

    // Lets the first toast go, because the wait below ends as soon as any toast is visible.
    Seconds(6);
    accounts->ScriptCancel();
    google->StartGoogleAuthentication();
    EXPECT_TRUE(FramesUntil([this] { return !Toast().empty(); }));
    EXPECT_EQ(Toast(), "warning|Error!|Sign-in Cancelled!");
}

TEST_F(ProviderSignInTest, CancellingFacebookShowsNothingAndTheGameStandsStillMeanwhile) {
    accounts->ScriptCancel();
    accounts->Control().Hold("SignIn");
    facebook->StartFacebookAuthentication();
    Frames(2);
    // Read while SignIn is held. The scale has to be back at 1 after a cancel too, or the game
    // would stay frozen.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the SDK's view covers the game";
    accounts->Control().ReleaseAll();
    Settle();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Toast(), "");
    EXPECT_TRUE(Finished());
    EXPECT_FALSE(Current().HasAnyCredential());
}

}  // namespace
}  // namespace vellora
