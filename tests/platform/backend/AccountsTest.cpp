/*
 * Checks the life of an account on the local backend, from the first guest to e-mail and provider
 * sign-ins. Simulated devices share one database, so what one device registers another can find,
 * while each keeps its own current user. Requests answer through callbacks, which the await
 * helpers turn into a value or an error to inspect. Logging in only yields a token; applying that
 * token is the separate step that changes a device's user. Several tests also look at the stored
 * rows, the outbox, the log and the recorded calls to see where secrets end up.
 */
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "platform/backend/MailOutbox.h"
#include "platform/servicesdb/ServicesDatabase.h"
#include "support/LogCapture.h"

namespace platform {
namespace {

class AccountsTest : public BackendFixture {
protected:
    // Gives an empty string when the log-in is refused, so a caller can test for refusal without
    // handling the error. The device's current user stays as it was.
    std::string Token(LocalBackendService& device, const std::string& email, const std::string& password) {
        auto login = Await<std::string>([&](auto ok, auto fail) { device.LoginWithEmail(email, password, ok, fail); });
        return login.value.value_or("");
    }
};

TEST_F(AccountsTest, ADeviceStartsAsAGuestAndResumesItAfterARestart) {
    auto& device = Device("phone");
    bool ready = false;
    // The answer must not come inside the call: it waits in the dispatcher until the drain, so
    // ready is still false on the next line.
    device.WhenReady([&] { ready = true; }, {});
    EXPECT_FALSE(ready);
    EXPECT_FALSE(device.IsReady());
    engine::Dispatcher::Drain();
    ASSERT_TRUE(ready);
    // A copy, so it can still be compared after the restart.
    auto guest = device.CurrentUser();
    EXPECT_GT(guest.id, 0);
    // A guest is a full account with an id; it just has no way to sign in from elsewhere yet.
    EXPECT_FALSE(guest.HasAnyCredential());

    Restart("phone");
    EXPECT_EQ(Ready("phone").CurrentUser().id, guest.id);
    EXPECT_NE(Ready("tablet").CurrentUser().id, guest.id);
}

TEST_F(AccountsTest, AFailedReadyCanBeRetriedAndRequestsBeforeReadyAreRefused) {
    auto& device = Device("phone");
    // A request made too early gets an error at once instead of waiting for the client to become
    // ready.
    auto early = Await<bool>([&](auto ok, auto fail) { device.IsEmailAvailable("a@b.c", ok, fail); });
    ASSERT_TRUE(early.error);
    EXPECT_EQ(early.error->status, 503);

    // Fails one call only. Of the three waiting below, the first gets the error and the other two
    // succeed, in the order they were asked; one failure must not spoil the rest.
    device.Control().FailNext("WhenReady", 1, "Error Connecting", 503);
    std::vector<std::string> order;
    device.WhenReady([&] { order.push_back("first"); }, [&](const BackendError& e) { order.push_back(e.message); });
    device.WhenReady([&] { order.push_back("second"); }, {});
    device.WhenReady([&] { order.push_back("third"); }, {});
    engine::Dispatcher::Drain();
    EXPECT_EQ(order, (std::vector<std::string>{"Error Connecting", "second", "third"}));
    EXPECT_TRUE(device.IsReady());
}

TEST_F(AccountsTest, EmailAccountsCompareAddressesWithoutCaseAndKeepOnlyASaltedHash) {
    auto& device = Ready("phone");
    auto registered = Await<BackendUser>(
        [&](auto ok, auto fail) { device.RegisterEmail("Ann.Lee@Example.com", "correct horse", ok, fail); });
    ASSERT_TRUE(registered.value);
    // The address keeps the spelling it was registered with; only comparisons ignore case.
    EXPECT_EQ(registered.value->email, "Ann.Lee@Example.com");
    EXPECT_TRUE(device.CurrentUser().HasAnyCredential());

    auto available = Await<bool>([&](auto ok, auto fail) { device.IsEmailAvailable("ann.lee@EXAMPLE.com", ok, fail); });
    EXPECT_EQ(available.value, false);
    auto other = Await<bool>([&](auto ok, auto fail) { device.IsEmailAvailable("bob@example.com", ok, fail); });
    EXPECT_EQ(other.value, true);

    auto& tablet = Ready("tablet");
    auto taken = Await<BackendUser>(
        [&](auto ok, auto fail) { tablet.RegisterEmail("ANN.LEE@example.com", "another one", ok, fail); });
    ASSERT_TRUE(taken.error);
    EXPECT_EQ(taken.error->status, 409);

    auto token = Token(tablet, "ann.lee@example.com", "correct horse");
    ASSERT_FALSE(token.empty());
    EXPECT_NE(tablet.CurrentUser().id, device.CurrentUser().id);  // a plain log-in does not switch
    // Asks whom the token stands for: the phone's account, though the tablet is still on its own
    // guest.
    auto fetched = Await<BackendUser>([&](auto ok, auto fail) { tablet.GetUser(token, ok, fail); });
    ASSERT_TRUE(fetched.value);
    EXPECT_EQ(fetched.value->id, device.CurrentUser().id);

    // A wrong password and an unknown address must give the same status and message, so the answer
    // doesn't tell whether an address is registered.
    for (auto [email, password] : {std::pair("ann.lee@example.com", "correct hors"), std::pair("nobody@x.y", "x")}) {
        auto refused =
            Await<std::string>([&](auto ok, auto fail) { tablet.LoginWithEmail(email, password, ok, fail); });
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(refused.error->status, 401);
        EXPECT_EQ(refused.error->message, "Invalid credentials");
    }

    // Reads the shared database directly, past the service. Guests have no address, so the filter
    // leaves the one registered account.
    ServicesDatabase db(dir / "services.db");
    auto select = db.Prepare("SELECT password_hash FROM backend_users WHERE email IS NOT NULL");
    ASSERT_TRUE(select.Step());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The 1000 is the iteration count set by the fixture; changing it there breaks this line.
    EXPECT_EQ(select.Text(0).rfind("pbkdf2-sha256$1000$", 0), 0u);
    EXPECT_EQ(select.Text(0).find("correct horse"), std::string::npos);
    // The second argument is the password, which the call record must hold only as the marker.
    for (auto& call : tablet.Control().CallsOf("LoginWithEmail")) EXPECT_EQ(call.arguments[1], RequestControl::Secret);
}

TEST_F(AccountsTest, ApplyingATokenSwitchesTheLiveUserAndTheNextStart) {
    auto& phone = Ready("phone");
    Await<BackendUser>([&](auto ok, auto fail) { phone.RegisterEmail("ann@example.com", "secret1", ok, fail); });
    auto& tablet = Ready("tablet");
    auto token = Token(tablet, "ann@example.com", "secret1");
    auto applied = AwaitDone([&](auto ok, auto fail) { tablet.ApplyToken(token, ok, fail); });
    ASSERT_TRUE(applied.value);
    EXPECT_EQ(tablet.CurrentUser().id, phone.CurrentUser().id);
    EXPECT_TRUE(tablet.CurrentUser().HasAnyCredential());
    // The switch has to be stored on the device: after the restart no token is applied again, yet
    // the same account comes back.
    Restart("tablet");
    EXPECT_EQ(Ready("tablet").CurrentUser().id, phone.CurrentUser().id);

    // An unknown token is refused with 401.
    auto bogus = AwaitDone([&](auto ok, auto fail) { Device("tablet").ApplyToken("forged", ok, fail); });
    ASSERT_TRUE(bogus.error);
    EXPECT_EQ(bogus.error->status, 401);
}

TEST_F(AccountsTest, APasswordResetCodeGoesToTheOutboxOnlyAndWorksOnce) {
    testsupport::LogCapture logs;
    auto& phone = Ready("phone");
    Await<BackendUser>([&](auto ok, auto fail) { phone.RegisterEmail("Ann@example.com", "old password", ok, fail); });
    auto unknown = AwaitDone([&](auto ok, auto fail) { phone.RequestPasswordUpdate("who@example.com", ok, fail); });
    ASSERT_TRUE(unknown.error);
    EXPECT_EQ(unknown.error->status, 404);

    // Spelled differently from the registration on purpose. The account is still found, and the
    // mail goes to the address as typed in the request.
    auto sent = AwaitDone([&](auto ok, auto fail) { phone.RequestPasswordUpdate("ann@EXAMPLE.com", ok, fail); });
    ASSERT_TRUE(sent.value);
    auto mails = MailOutbox::Read(phone.OutboxFile());
    // Exactly one mail also proves that the unknown address above produced none.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, "ann@EXAMPLE.com");
    EXPECT_EQ(mails[0].code.size(), 8u);
    auto code = mails[0].code;

    auto& tablet = Ready("tablet");  // the code names the account, not the device
    // Nine characters, while a real code has eight, so it can never match by chance. The wrong try
    // must not use up the real code, which is accepted next.
    auto wrong =
        AwaitDone([&](auto ok, auto fail) { tablet.ConfirmPasswordUpdate("00000000x", "new password", ok, fail); });
    ASSERT_TRUE(wrong.error);
    auto updated = AwaitDone([&](auto ok, auto fail) { tablet.ConfirmPasswordUpdate(code, "new password", ok, fail); });
    ASSERT_TRUE(updated.value);
    // The successful change spent the code, so a second use gets 400 and the password stays at the
    // second one.
    auto reused =
        AwaitDone([&](auto ok, auto fail) { tablet.ConfirmPasswordUpdate(code, "third password", ok, fail); });
    ASSERT_TRUE(reused.error);
    EXPECT_EQ(reused.error->status, 400);

    EXPECT_TRUE(Token(tablet, "ann@example.com", "old password").empty());
    EXPECT_FALSE(Token(tablet, "ann@example.com", "new password").empty());
    // The code opens the account, so it may appear in the outbox but in no log line and no
    // recorded argument. The tablet's calls are the ones to check, since the code was passed
    // there.
    for (const auto& line : logs.Lines()) EXPECT_EQ(line.text.find(code), std::string::npos) << line.text;
    for (const auto& call : tablet.Control().Calls()) {
        for (const auto& argument : call.arguments) EXPECT_EQ(argument.find(code), std::string::npos);
    }
}

TEST_F(AccountsTest, ProviderAccountsLinkToOneUserEach) {
    auto& phone = Ready("phone");
    auto& tablet = Ready("tablet");
    // Added through the phone but known to the tablet too, which later gets real answers for these
    // tokens rather than 401.
    phone.AddProviderAccount(ProviderKind::Google, "google-token-1", "g-1");
    phone.AddProviderAccount(ProviderKind::Google, "google-token-2", "g-2");

    auto available = [&](LocalBackendService& device, const std::string& token) {
        return Await<bool>(
            [&](auto ok, auto fail) { device.IsThirdPartyAvailable(ProviderKind::Google, token, ok, fail); });
    };
    auto attach = [&](LocalBackendService& device, const std::string& token) {
        return Await<BackendUser>(
            [&](auto ok, auto fail) { device.AttachThirdParty(ProviderKind::Google, token, ok, fail); });
    };
    EXPECT_EQ(available(phone, "google-token-1").value, true);
    auto linked = attach(phone, "google-token-1");
    ASSERT_TRUE(linked.value);
    EXPECT_TRUE(linked.value->HasAssociation(ProviderKind::Google));
    EXPECT_FALSE(linked.value->HasAssociation(ProviderKind::Facebook));
    EXPECT_TRUE(phone.CurrentUser().HasAnyCredential());
    EXPECT_EQ(available(tablet, "google-token-1").value, false);

    // Two different conflicts share status 409: here the provider account already belongs to
    // another user, and below the user already has a Google link.
    auto elsewhere = attach(tablet, "google-token-1");
    ASSERT_TRUE(elsewhere.error);
    EXPECT_EQ(elsewhere.error->status, 409);
    auto second = attach(phone, "google-token-2");  // one link per provider and user
    ASSERT_TRUE(second.error);
    EXPECT_EQ(second.error->status, 409);

    auto login = Await<std::string>(
        [&](auto ok, auto fail) { tablet.LoginThirdParty(ProviderKind::Google, "google-token-1", ok, fail); });
    ASSERT_TRUE(login.value);
    auto user = Await<BackendUser>([&](auto ok, auto fail) { tablet.GetUser(*login.value, ok, fail); });
    EXPECT_EQ(user.value->id, phone.CurrentUser().id);
    // The second token is genuine, but its link was refused above, so there is no user to log in:
    // 404. A token the provider doesn't know gives 401 instead.
    auto notLinked = Await<std::string>(
        [&](auto ok, auto fail) { tablet.LoginThirdParty(ProviderKind::Google, "google-token-2", ok, fail); });
    EXPECT_EQ(notLinked.error->status, 404);
    EXPECT_EQ(available(tablet, "made-up").error->status, 401);
}

TEST_F(AccountsTest, RefreshingTheCachedUserTakesOnlyTheCurrentOne) {
    auto& phone = Ready("phone");
    // Makes a further account and returns its token, leaving the phone on the user it had.
    auto created = Await<std::string>([&](auto ok, auto fail) { phone.CreateUser(ok, fail); });
    ASSERT_TRUE(created.value);
    auto other = Await<BackendUser>([&](auto ok, auto fail) { phone.GetUser(*created.value, ok, fail); });
    ASSERT_TRUE(other.value);
    EXPECT_NE(other.value->id, phone.CurrentUser().id);  // created, not switched to
    // Only the id of the signed-in user may refresh the cache; accepting another one would switch
    // accounts without a token.
    EXPECT_TRUE(AwaitDone([&](auto ok, auto fail) { phone.RefreshUser(other.value.value(), ok, fail); }).error);
    EXPECT_TRUE(AwaitDone([&](auto ok, auto fail) { phone.RefreshUser(phone.CurrentUser(), ok, fail); }).value);
}

}  // namespace
}  // namespace platform
