/*
 * Checks when a client's proof of sign-in holds and when it ends. The fixture looks proofs up
 * through its own connection to the shared database, not through the client that issued them. A
 * session lasts as long as its client stays on one account, so the tests restart the client,
 * switch accounts and fail to switch, and look up the older proof after each.
 */
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "platform/backend/BackendSessions.h"
#include "platform/servicesdb/ServicesDatabase.h"

namespace platform {
namespace {

// The proof a client holds of its sign-in, as another service on the machine checks it.
class SessionProofTest : public BackendFixture {
protected:
    std::optional<std::int64_t> Proves(const std::string& proof) { return sessions.UserOf(proof); }

    // The token of a brand new account, which makes the device switch users when applied.
    std::string Token(LocalBackendService& device) {
        return Await<std::string>([&](auto ok, auto fail) { device.CreateUser(ok, fail); }).value.value_or("");
    }
    void Apply(LocalBackendService& device, const std::string& token) {
        EXPECT_TRUE(AwaitDone([&](auto ok, auto fail) { device.ApplyToken(token, ok, fail); }).value);
    }

    // Must stay declared before the sessions, which are built from it; members are built in this
    // order and destroyed in reverse.
    ServicesDatabase db{dir / "services.db"};
    BackendSessions sessions{db};
};

TEST_F(SessionProofTest, AReadyClientProvesItsAccountAndEachStartIsANewSession) {
    EXPECT_EQ(Device("phone").SessionProof(), "") << "nothing to prove before the client is ready";
    auto& phone = Ready("phone");
    const auto guest = phone.CurrentUser().id;
    const auto first = phone.SessionProof();
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(Proves(first), guest) << "a guest account has a session too";

    auto& tablet = Ready("tablet");
    EXPECT_EQ(Proves(tablet.SessionProof()), tablet.CurrentUser().id);
    EXPECT_EQ(Proves(first), guest) << "sessions of other devices stay open";

    Restart("phone");
    // Checked before the phone starts again, so it is the closing that ends the session and not
    // the new sign-in.
    EXPECT_EQ(Proves(first), std::nullopt) << "ended with its client";
    auto& restarted = Ready("phone");
    EXPECT_EQ(restarted.CurrentUser().id, guest);
    // Same account, new session: the id is kept over a restart but the proof is not.
    EXPECT_NE(restarted.SessionProof(), first);
    EXPECT_EQ(Proves(restarted.SessionProof()), guest);
    EXPECT_EQ(Proves(""), std::nullopt);
}

TEST_F(SessionProofTest, SigningInAsAnotherAccountEndsTheSessionOfTheOneBefore) {
    auto& phone = Ready("phone");
    const auto guest = phone.CurrentUser().id;
    const auto guestProof = phone.SessionProof();

    ASSERT_TRUE(Await<BackendUser>([&](auto ok, auto fail) {
                    phone.RegisterEmail("ann@example.com", "secret1", ok, fail);
                }).value);
    // Registering gave the guest an address without changing the account, so this token leads back
    // to the user already signed in and must not open a new session.
    const auto sameAccount = Await<std::string>(
        [&](auto ok, auto fail) { phone.LoginWithEmail("ann@example.com", "secret1", ok, fail); });
    ASSERT_TRUE(sameAccount.value);
    Apply(phone, *sameAccount.value);
    EXPECT_EQ(phone.SessionProof(), guestProof) << "still the same account";

    Apply(phone, Token(phone));
    EXPECT_NE(phone.CurrentUser().id, guest);
    // The old proof has to stop working as soon as the switch is done, or the phone could act for
    // two accounts at once.
    EXPECT_EQ(Proves(guestProof), std::nullopt);
    EXPECT_EQ(Proves(phone.SessionProof()), phone.CurrentUser().id);

    // Taken before the bad token, to show that a refused switch neither ends nor replaces the
    // session.
    const auto proof = phone.SessionProof();
    EXPECT_TRUE(AwaitDone([&](auto ok, auto fail) { phone.ApplyToken("never issued", ok, fail); }).error);
    EXPECT_EQ(phone.SessionProof(), proof) << "a failed switch keeps the session";
    EXPECT_EQ(Proves(proof), phone.CurrentUser().id);
}

}  // namespace
}  // namespace platform
