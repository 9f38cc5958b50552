/*
 * Takes the log-in, sign-up and password reset forms through their failures and successes against
 * a test backend. Submit fills a form, starts its action and returns its button, which the tests
 * watch together with the toast, the signed-in account and the mail outbox. The failures run as
 * one table on one set of forms, so accounts registered for one row are still there for the later
 * ones. Messages come after a delay, so the tests either step time with Seconds or let everything
 * finish with Settle.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SignInFixture.h"
#include "account/signin/PasswordReset.h"
#include "account/signin/UserLogin.h"
#include "account/signin/UserSignup.h"
#include "platform/backend/MailOutbox.h"

namespace vellora {
namespace {

// The three e-mail forms on one screen, each with its fields and button.
class EmailFormsTest : public testsupport::SignInTest {
protected:
    EmailFormsTest() {
        // Built asleep, as a scene is, so the forms wake with their fields set.
        engine::Node& forms = TestScene().CreateRoot("Forms");
        forms.SetActive(false);
        engine::Node& loginNode = forms.AddChild("Login");
        login = &loginNode.AddComponent<UserLogin>();
        login->loginEmail = &Field(loginNode, "loginEmail");
        login->loginPassword = &Field(loginNode, "loginPassword");
        login->loginButton = &Press(loginNode, "LogIn");
        // All three forms report through the same popup manager, so Toast() shows the message of
        // whichever form was submitted.
        login->feedback.popupManager = toast;

        engine::Node& signupNode = forms.AddChild("Signup");
        signup = &signupNode.AddComponent<UserSignup>();
        signup->signupEmail = &Field(signupNode, "signupEmail");
        signup->signupPassword = &Field(signupNode, "signupPassword");
        signup->signupPasswordConfirm = &Field(signupNode, "signupPasswordConfirm");
        signup->signupButton = &Press(signupNode, "CreateAccount");
        signup->feedback.popupManager = toast;

        engine::Node& resetNode = forms.AddChild("Reset");
        reset = &resetNode.AddComponent<PasswordReset>();
        // The two steps of the reset are separate panels, and the form switches from the first to
        // the second once a code has been sent.
        reset->sendCodePanel = &resetNode.AddChild("SendCode");
        reset->updatePasswordPanel = &resetNode.AddChild("UpdatePassword");
        reset->userEmail = &Field(*reset->sendCodePanel, "userEmail");
        reset->sendCodeButton = &Press(*reset->sendCodePanel, "SendCode");
        reset->resetCode = &Field(*reset->updatePasswordPanel, "resetCode");
        reset->newPassword = &Field(*reset->updatePasswordPanel, "newPassword");
        reset->newPasswordConfirm = &Field(*reset->updatePasswordPanel, "newPasswordConfirm");
        reset->updatePasswordButton = &Press(*reset->updatePasswordPanel, "UpdatePassword");
        reset->feedback.popupManager = toast;
        forms.SetActive(true);
        Frames(1);
    }

    enum class Form { LogIn, SignUp, ResetCode, ResetPassword };
    // Fills the form's fields in order and presses its button; returns the button.
    engine::Button& Submit(Form form, const std::vector<std::string>& values) {
        const auto fill = [&values](std::vector<engine::InputField*> fields) {
            // Fields without a value are blanked, so nothing typed for an earlier row is left in
            // the form.
            for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->SetText(i < values.size() ? values[i] : "");
        };
        switch (form) {
            case Form::LogIn:
                fill({login->loginEmail.Get(), login->loginPassword.Get()});
                // The handler is called directly and not through the button, so a button that is
                // not interactable does not stop it. The reset rows of the failure table need
                // this, as they submit a new password without having had a code sent.
                login->StartLogin();
                return *login->loginButton;
            case Form::SignUp:
                fill({signup->signupEmail.Get(), signup->signupPassword.Get(), signup->signupPasswordConfirm.Get()});
                signup->StartSignup();
                return *signup->signupButton;
            case Form::ResetCode:
                fill({reset->userEmail.Get()});
                reset->SendResetCode();
                return *reset->sendCodeButton;
            case Form::ResetPassword:
                fill({reset->resetCode.Get(), reset->newPassword.Get(), reset->newPasswordConfirm.Get()});
                reset->UpdatePassword();
                return *reset->updatePasswordButton;
        }
        // Reached only with a value outside the enum; each case above returns.
        throw std::logic_error("no such form");
    }
    // Counts the recorded hides of the toast's view, each matching call adding 1. The number
    // covers earlier toasts too, so it means something only when compared with a count taken
    // before.
    int ToastHides() const {
        int hides = 0;
        for (const auto& call : platform::Views::Current().Calls()) {
            hides += call.name == MessagePopupManager::ViewName && call.kind == platform::ViewEventKind::Hide;
        }
        return hides;
    }
    // Reads the outbox file again on each call, so mails sent since the last look are included.
    std::vector<platform::OutboxMail> Mail() const { return platform::MailOutbox::Read(backend->OutboxFile()); }

    UserLogin* login = nullptr;
    UserSignup* signup = nullptr;
    PasswordReset* reset = nullptr;
};

// Two bytes for the start, 249 for the x's and four for the ending. The address is otherwise well
// formed, so only its length can be the reason for refusing it.
const std::string LongEmail = "a@" + std::string(249, 'x') + ".com";  // 255 bytes
// Refused with the same toast as a password of four characters, although that message speaks only
// of the lower limit.
const std::string LongPassword(1025, 'p');

TEST_F(EmailFormsTest, EveryFailureShowsItsToastASecondLaterAndFreesTheButton) {
    // The arrange step prepares accounts or failures right before the row is submitted, and
    // seconds is how long its toast has to stay up.
    struct Case {
        const char* cause;
        Form form;
        std::vector<std::string> fields;
        std::function<void()> arrange;
        const char* toast;  // kind|head|body
        double seconds;
    };
    const auto none = [] {};
    const auto taken = [this] { Registered("ann@example.com", "secret1"); };
    // Just one call is made to fail, so a row uses up its own failure and the later rows meet a
    // working backend again.
    const auto failing = [this](const char* operation) {
        return [this, operation] { backend->Control().FailNext(operation, 1, "down"); };
    };
    const auto takenAndFailing = [this](const char* operation) {
        return [this, operation] {
            // The account is registered before the failure is armed, so that setting it up cannot
            // use up the failure meant for the form.
            Registered("ann@example.com", "secret1");
            backend->Control().FailNext(operation, 1, "down");
        };
    };
    const Case cases[] = {
        {"log-in blank", Form::LogIn, {"ann@example.com", ""}, none, "warning|Field Empty!|Please Fill All fields", 5},
        {"log-in spaces are no blank", Form::LogIn, {"   ", "secret1"}, none,
         "warning|Invalid Email!|Please enter a valid email address.", 5},
        {"log-in e-mail too long", Form::LogIn, {LongEmail, "secret1"}, none,
         "warning|Invalid Email!|Please enter a valid email address.", 5},
        {"log-in 4 characters", Form::LogIn, {"ann@example.com", "abcd"}, none,
         "warning|Invalid Password!|Password should be at least 5 characters long.", 5},
        {"log-in password too long", Form::LogIn, {"ann@example.com", LongPassword}, none,
         "warning|Invalid Password!|Password should be at least 5 characters long.", 5},
        {"log-in check fails", Form::LogIn, {"ann@example.com", "secret1"}, failing("IsEmailAvailable"),
         "error|BEAM_ERR_CHK_MAIL|Something went wrong while logging you on", 10},
        {"log-in unknown e-mail", Form::LogIn, {"nobody@example.com", "secret1"}, none,
         "warning|Account Not Found|No user account associated with this email.", 10},
        {"log-in wrong password", Form::LogIn, {"ann@example.com", "secret2"}, taken,
         "warning|Invalid Credentials|Wrong password or email.", 10},
        {"log-in fetch fails", Form::LogIn, {"ann@example.com", "secret1"},
         takenAndFailing("GetUser"),
         "error|BEAM_ERR_FETCH_USR|Something went wrong while logging you on", 10},
        {"log-in token refused", Form::LogIn, {"ann@example.com", "secret1"},
         takenAndFailing("ApplyToken"),
         "error|BEAM_ERR_FETCH_USR|Something went wrong while logging you on", 10},
        {"log-in social sign-in fails", Form::LogIn, {"ann@example.com", "secret1"},
         [this] {
             // The e-mail and password are right here and the backend does its part; it is the
             // social sign-in after it that fails, and it ends in the same toast as a failed fetch
             // of the user.
             Registered("ann@example.com", "secret1");
             social->Control().FailNext("InitWithIdentity", 1, "down");
         },
         "error|BEAM_ERR_FETCH_USR|Something went wrong while logging you on", 10},
        {"sign-up spaces are blank", Form::SignUp, {"   ", "secret1", "secret1"}, none,
         "warning|Field Empty!|Please Fill All fields", 5},
        {"sign-up mismatch", Form::SignUp, {"ann@example.com", "secret1", "Secret1"}, none,
         "warning|Passwords Mismatch|Password and  confirm password do not match", 10},
        {"sign-up invalid e-mail", Form::SignUp, {"ann@", "secret1", "secret1"}, none,
         "warning|Invalid Email|The email you entered is not valid!", 5},
        {"sign-up short password", Form::SignUp, {"ann@example.com", "abcd", "abcd"}, none,
         "warning|Password Too Short!|Your password must be atleast 5 characters long!", 5},
        {"sign-up taken e-mail", Form::SignUp, {"ANN@example.com", "secret1", "secret1"}, taken,
         "warning|Email Unavailable!|This email is already registered with another account!", 5},
        {"sign-up check fails", Form::SignUp, {"ann@example.com", "secret1", "secret1"}, failing("IsEmailAvailable"),
         "error|Error: BEAM_ERR_REG_CRED|Something went wrong while registering your account!", 10},
        {"sign-up registration fails", Form::SignUp, {"cy@example.com", "secret1", "secret1"},
         failing("RegisterEmail"), "error|Error: BEAM_ERR_REG_CRED|Something went wrong while registering your account!",
         10},
        {"reset blank", Form::ResetCode, {" "}, none, "warning|Field Empty!|Please fill in your email address", 5},
        {"reset invalid", Form::ResetCode, {"ann"}, none, "warning|Invalid Email!|Please enter a valid email", 5},
        {"reset unknown e-mail", Form::ResetCode, {"nobody@example.com"}, none,
         "warning|Invalid Email!|Please enter a valid email", 5},
        {"reset check fails", Form::ResetCode, {"ann@example.com"}, failing("IsEmailAvailable"),
         "error|ERR_BEAM_PASS_RESET|Something went wrong! please try again.", 5},
        {"reset code request fails", Form::ResetCode, {"ann@example.com"},
         takenAndFailing("RequestPasswordUpdate"),
         "error|ERR_BEAM_PASS_RESET|Something went wrong! please try again.", 5},
        {"reset empty code", Form::ResetPassword, {"", "secret2", "secret2"}, none,
         "warning|Field Empty!|Please fill in all details", 5},
        {"reset mismatch", Form::ResetPassword, {"123456", "secret2", "secret3"}, none,
         "warning|Password Mismatch!|Your passwords does not match!", 5},
        {"reset short", Form::ResetPassword, {"123456", "abcd", "abcd"}, none,
         "warning|Insecure Password!|Password should be at least 5 character long", 5},
        {"reset wrong code", Form::ResetPassword, {"123456", "secret2", "secret2"}, none,
         "error|BEAM_ERR_PASS_UPDATE|Something went wrong while updating password!", 5},
    };
    for (const Case& c : cases) {
        // Names the row in each failure message, since the checks below are shared by the whole
        // table.
        SCOPED_TRACE(c.cause);
        c.arrange();
        // Taken before the submit, so that this row's hide can be told from those of earlier rows.
        const int hides = ToastHides();
        engine::Button& button = Submit(c.form, c.fields);
        EXPECT_FALSE(button.Interactable());
        // The toast is due one second after the submit, and the checks lie on both sides of that:
        // nothing at 0.9 seconds with the button still locked, the message at 1.2 with the button
        // free.
        Seconds(0.9);
        EXPECT_EQ(Toast(), "");
        EXPECT_FALSE(button.Interactable());
        Seconds(0.3);
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_TRUE(button.Interactable());
        // The clock goes from 1.2 to 0.8 seconds past the row's duration, and then to 1.3 past it.
        // For a toast of 5 seconds it is still up at 5.8 and gone by 6.3, which fits a showing at
        // 1 and a hide at 6.
        Seconds(c.seconds - 0.4);
        EXPECT_EQ(ToastHides(), hides);
        Seconds(0.5);
        EXPECT_GT(ToastHides(), hides);
        // Leaves a gap after the hide, because the next row expects no toast during its first 0.9
        // seconds.
        Seconds(1);
    }
    EXPECT_TRUE(Mail().empty()) << "no failure sent a code";
    // The count is 1 although several rows call Registered, so the accounts made by that helper do
    // not show up in these calls.
    EXPECT_EQ(backend->Control().CallsOf("RegisterEmail").size(), 1u) << "only the failing registration was asked";
}

TEST_F(EmailFormsTest, SigningInSwitchesToTheAccountAndSignsItsIdentityIn) {
    Registered("ann@example.com", "secret1");
    // The expected id is read through another backend object, so it does not come from the session
    // under test.
    const std::int64_t account = OtherBackend("ann@example.com").CurrentUser().id;
    int signedIn = 0;
    auto subscription = GetSocialManager::Instance().UserLoggedIn.Subscribe([&] { ++signedIn; });
    // The capitals differ from the registered address, so this also shows that e-mails are matched
    // without regard to case.
    Submit(Form::LogIn, {"Ann@Example.com", "secret1"});
    Settle();
    EXPECT_EQ(BeamableManager::Instance().userId(), account);
    EXPECT_EQ(signedIn, 1);
    EXPECT_TRUE(GetSocialManager::Instance().IsUserLoggedIn());
    // A successful log-in shows no message at all; a toast here would mean that one of the failure
    // paths ran.
    EXPECT_EQ(Toast(), "");
}

TEST_F(EmailFormsTest, SigningUpGivesTheGuestAccountItsEMailAndSignsItUp) {
    // Noted before the submit, because signing up must keep the id: the e-mail is added to the
    // guest's account, while logging in switches to another one.
    const std::int64_t guest = BeamableManager::Instance().userId();
    int signedUp = 0;
    auto subscription = GetSocialManager::Instance().UserSignedUp.Subscribe([&] { ++signedUp; });
    Submit(Form::SignUp, {"bea@example.com", "secret1", "secret1"});
    Settle();
    EXPECT_EQ(BeamableManager::Instance().userId(), guest);
    EXPECT_EQ(BeamableManager::Instance().user().email, "bea@example.com");
    EXPECT_EQ(signedUp, 1);
    EXPECT_FALSE(signup->signupButton->Interactable()) << "a finished sign-up is not offered again";
}

TEST_F(EmailFormsTest, AMailedCodeChangesThePasswordAndLeadsBackToSignIn) {
    Registered("ann@example.com", "secret1");
    // The two buttons open in turn: updating is locked until a code has been sent, and sending is
    // locked from then on, as the checks after the first submit show.
    ASSERT_FALSE(reset->updatePasswordButton->Interactable());
    Submit(Form::ResetCode, {"ann@example.com"});
    Settle();
    ASSERT_EQ(Mail().size(), 1u);
    EXPECT_FALSE(reset->sendCodePanel->ActiveSelf());
    EXPECT_TRUE(reset->updatePasswordPanel->ActiveSelf());
    EXPECT_FALSE(reset->sendCodeButton->Interactable());
    EXPECT_TRUE(reset->updatePasswordButton->Interactable());

    // The code is taken from the mail in the outbox, because the backend accepts only the one it
    // issued; the failure table shows a made-up code being refused.
    Submit(Form::ResetPassword, {Mail()[0].code, "secret2", "secret2"});
    Settle();
    EXPECT_EQ(Toast(), "success|Success!|Password Updated successfully");
    EXPECT_EQ(Shown().back(), WelcomeViews::LoginPanel);
    EXPECT_FALSE(reset->updatePasswordButton->Interactable());
    std::string token;
    // Logs in at the backend directly, past the form, to prove that the new password took effect.
    // The error callback is left empty, so a refused log-in would show as a token that is still
    // empty.
    backend->LoginWithEmail("ann@example.com", "secret2", [&](const std::string& issued) { token = issued; }, {});
    Settle();
    EXPECT_FALSE(token.empty());

    // Shown again, the form starts at the first step.
    reset->GetNode().SetActive(false);
    reset->GetNode().SetActive(true);
    // Waking the node is what starts the form over: the first panel is back and its button is free
    // again, although a code was sent and used before.
    EXPECT_TRUE(reset->sendCodePanel->ActiveSelf());
    EXPECT_FALSE(reset->updatePasswordPanel->ActiveSelf());
    EXPECT_TRUE(reset->sendCodeButton->Interactable());
}

}  // namespace
}  // namespace vellora
