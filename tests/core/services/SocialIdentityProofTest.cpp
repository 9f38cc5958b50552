#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/OnlineServicesFixture.h"
#include "core/services/GetSocialManager.h"

namespace {

using vellora::GetSocialManager;

// The identity token is MD5 of a salt every game ships with and the backend id, which the leaderboard shows to
// everyone: a peer can compute the token of any player. The social service lets an identity in only with the
// proof of a backend session of its account, which only a game signed in to that account holds.
class SocialIdentityProofTest : public testsupport::OnlineServicesTest {
protected:
    // What the request answered: "ok" or the error message.
    template <class Call>
    std::string Answer(Call call) {
        std::optional<std::string> answer;
        call([&] { answer = "ok"; }, [&](const std::string& message) { answer = message; });
        Settle();
        return answer.value_or("no answer");
    }
    std::string Login(const platform::SocialIdentity& identity) {
        return Answer([&](auto ok, auto fail) { StartedSocial().Login(identity, ok, fail); });
    }

    static constexpr const char* Refused = "No backend session proves this identity";
};

// Two game processes on one services.db: the phone's player and a peer, each with a guest backend account.
TEST_F(SocialIdentityProofTest, APeerWithTheRightTokenIsRefusedWhileEachGameSignsInAsItsOwnAccount) {
    const auto victim = BackendAccount();
    ASSERT_FALSE(backend->CurrentUser().HasAnyCredential()) << "a guest account";
    ASSERT_EQ(Login(GetSocialManager::GenerateUserIdentity(victim)), "ok");
    const auto victimUser = social->CurrentUser().id;

    OtherPlayer("peer");
    auto& peer = *others["peer"];
    const auto peerUser = peer.CurrentUser().id;
    auto forged = GetSocialManager::GenerateUserIdentity(victim);  // the right token, no session
    auto withOwnSession = forged;
    withOwnSession.proof = OtherIdentity("peer").proof;  // a session, of the peer's own account
    for (const auto& identity : {forged, withOwnSession}) {
        EXPECT_EQ(Answer([&](auto ok, auto fail) { peer.Init(identity, ok, fail); }), Refused);
        EXPECT_EQ(Answer([&](auto ok, auto fail) { peer.AddIdentity(identity, ok, {}, fail); }), Refused);
        EXPECT_EQ(Answer([&](auto ok, auto fail) { peer.SwitchUser(identity, ok, fail); }), Refused);
        EXPECT_EQ(peer.CurrentUser().id, peerUser);
    }

    // The peer's own game signs in as the peer.
    EXPECT_EQ(Answer([&](auto ok, auto fail) { peer.Init(OtherIdentity("peer"), ok, fail); }), "ok");
    EXPECT_NE(peer.CurrentUser().id, victimUser);
    EXPECT_FALSE(peer.CurrentUser().anonymous);
    EXPECT_EQ(social->CurrentUser().id, victimUser);
}

TEST_F(SocialIdentityProofTest, OnlyTheAccountTheBackendIsSignedInAsNowSignsIn) {
    const auto first = BackendAccount();
    ASSERT_EQ(Login(GetSocialManager::GenerateUserIdentity(first)), "ok");
    const auto firstUser = social->CurrentUser().id;
    auto stale = GetSocialManager::GenerateUserIdentity(first);
    stale.proof = backend->SessionProof();

    const auto second = NewBackendAccount();  // the player logged out: a new guest account
    EXPECT_EQ(Login(GetSocialManager::GenerateUserIdentity(first)), Refused) << "not the backend's account now";
    EXPECT_EQ(Answer([&](auto ok, auto fail) { social->Init(stale, ok, fail); }), Refused) << "a session that ended";
    EXPECT_EQ(Login(GetSocialManager::GenerateUserIdentity(second)), "ok");
    EXPECT_NE(social->CurrentUser().id, firstUser);
}

// A restart is a new backend session of the same account; the identity still reaches the same social user.
TEST_F(SocialIdentityProofTest, AfterARestartTheGameSignsInAgainAsTheSameUser) {
    const auto account = BackendAccount();
    ASSERT_EQ(Login(GetSocialManager::GenerateUserIdentity(account)), "ok");
    const auto user = social->CurrentUser().id;
    const auto proof = backend->SessionProof();

    engine.reset();
    backend = std::make_shared<platform::LocalBackendService>(BackendOptions("phone"));
    social = std::make_shared<platform::LocalSocialService>(SocialOptions("phone"));
    engine = std::make_unique<::engine::Engine>();
    EXPECT_EQ(BackendAccount(), account);
    EXPECT_NE(backend->SessionProof(), proof);
    EXPECT_EQ(Login(GetSocialManager::GenerateUserIdentity(account)), "ok");
    EXPECT_EQ(social->CurrentUser().id, user);
}

}  // namespace
