/*
 * Tests that a backend identity is accepted only with the proof of a session of its account that
 * is still open. Forgeries builds identities that each lack one thing, and the first test sends
 * them through the three operations that take an identity, checking that the caller's user stays
 * as it was. The second test opens two sessions of one account and ends one of them.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SocialFixture.h"

namespace platform {
namespace {

// Anyone can compute a backend account's identity token: the salt ships with every game and the leaderboard
// shows every account's id. Only the proof of a session of that account lets an identity in.
class IdentityProofTest : public SocialFixture {
protected:
    static constexpr std::int64_t Victim = 1234567890123456;

    // An identity of the victim's account that a peer can make without being signed in as it.
    std::vector<std::pair<std::string, SocialIdentity>> Forgeries() {
        // Fills in everything a peer can know or make up, so the entries built with it differ in
        // their proof alone.
        auto forged = [&](std::string proof) {
            return SocialIdentity{"beamable_id", std::to_string(Victim), "0123456789abcdef0123456789abcdef",
                                  std::move(proof)};
        };
        // Opened and closed at once: the proof was genuine but no longer belongs to an open
        // session.
        auto closed = Sessions().Open(Victim);
        Sessions().Close(closed);
        // Starts from an identity with a session behind it and changes the provider alone, so its
        // refusal cannot be blamed on the proof.
        auto otherProvider = Account(Victim);
        otherProvider.provider = "custom_id";
        return {
            {"no proof", forged("")},
            {"a made-up proof", forged(std::string(64, 'a'))},
            {"the proof of the peer's own account", forged(Sessions().Open(4242424242424242))},
            {"the proof of a session that ended", forged(closed)},
            {"another provider", otherProvider},
        };
    }
};

TEST_F(IdentityProofTest, AnIdentityWithoutAnOpenSessionOfItsAccountIsRefusedEverywhere) {
    using Call = std::function<void(LocalSocialService&, const SocialIdentity&, SocialService::Done,
                                    SocialService::Failed)>;
    // Gives the three operations one signature, so they share the checks below. AddIdentity gets
    // an empty handler for its conflict case, since no conflict is expected.
    const std::vector<std::pair<std::string, Call>> calls = {
        {"Init", [](auto& device, const auto& identity, auto ok, auto fail) { device.Init(identity, ok, fail); }},
        {"AddIdentity",
         [](auto& device, const auto& identity, auto ok, auto fail) { device.AddIdentity(identity, ok, {}, fail); }},
        {"SwitchUser",
         [](auto& device, const auto& identity, auto ok, auto fail) { device.SwitchUser(identity, ok, fail); }},
    };
    for (const auto& [operation, call] : calls) {
        for (const auto& forgery : Forgeries()) {
            SCOPED_TRACE(operation + " with " + forgery.first);
            // The same peer device serves all 15 combinations, so a forgery that slipped through
            // would also disturb the ones after it.
            auto& peer = Ready("peer");
            const auto before = peer.CurrentUser().id;
            // A plain reference can be captured by the lambda below; before C++20 a structured
            // binding could not.
            const Call& request = call;
            auto answer = AwaitDone([&](auto ok, auto fail) { request(peer, forgery.second, ok, fail); });
            ASSERT_TRUE(answer.error);
            // The provider is the one fault with its own message; the four proof faults share one,
            // which does not tell the caller what was wrong with the proof.
            EXPECT_EQ(*answer.error, forgery.first == "another provider" ? "Unknown identity provider"
                                                                         : "No backend session proves this identity");
            EXPECT_EQ(peer.CurrentUser().id, before);
            EXPECT_TRUE(peer.CurrentUser().anonymous);
        }
    }

    // Nothing was registered on the way: the victim's first sign-in sets the token of the identity.
    auto& victim = Device("victim");
    // This token differs from the one in the forgeries. Had one of them registered the identity,
    // its token would have been kept as the first and this sign-in refused.
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) {
                    victim.Init(Account(Victim, "ffffffffffffffffffffffffffffffff"), ok, fail);
                }).value);
    EXPECT_FALSE(victim.CurrentUser().anonymous);
}

TEST_F(IdentityProofTest, EverySessionOfTheAccountProvesItUntilItEnds) {
    auto phone = Account(Victim);
    auto tablet = Account(Victim);
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { Device("phone").Init(phone, ok, fail); }).value);
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { Device("tablet").Init(tablet, ok, fail); }).value);
    // Two sessions of one account lead to one user.
    EXPECT_EQ(Device("phone").CurrentUser().id, Device("tablet").CurrentUser().id);

    // Ends the phone's session alone. The same identity that worked a moment ago is now refused
    // there, while the tablet's proof remains valid.
    Sessions().Close(phone.proof);
    EXPECT_EQ(AwaitDone([&](auto ok, auto fail) { Device("phone").Init(phone, ok, fail); }).error,
              "No backend session proves this identity");
    EXPECT_TRUE(AwaitDone([&](auto ok, auto fail) { Device("tablet").Init(tablet, ok, fail); }).value);
    // The last recorded argument is a fixed placeholder, so the call log can be read or printed
    // without giving away the credentials.
    EXPECT_TRUE(Device("phone").Control().CallsOf("InitWithIdentity").back().arguments.back() ==
                RequestControl::Secret)
        << "neither the token nor the proof is recorded";
}

}  // namespace
}  // namespace platform
