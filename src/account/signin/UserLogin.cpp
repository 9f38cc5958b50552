/*
 * Checks the typed e-mail and password on the device, then signs in through a chain of
 * asynchronous calls, each started from the success callback of the one before: connect, look the
 * e-mail up, log in for a token, fetch that token's user, apply the token, sign in socially.
 * StartLogin runs the chain up to the lookup, LogIn the next two calls and Fetched the last two. A
 * failure at any point ends the chain in Fail with the step's name and a toast. The guest path
 * makes none of these calls and just picks a panel to show.
 */
#include "account/signin/UserLogin.h"

#include "account/gate/AuthenticationHelper.h"
#include "account/gate/VLSplashScreenManager.h"
#include "account/signin/FormFields.h"
#include "core/services/BeamableManager.h"
#include "core/services/GetSocialManager.h"
#include "engine/Guard.h"
#include "platform/settings/Settings.h"

namespace vellora {

namespace {
constexpr const char* Form = "UserLogin";
constexpr const char* LoggingOnText = "Something went wrong while logging you on";
}  // namespace

const FormToast UserLogin::FieldEmpty{MessagePopupType::Warning, "Field Empty!", "Please Fill All fields", 5};
const FormToast UserLogin::InvalidEmail{MessagePopupType::Warning, "Invalid Email!",
                                        "Please enter a valid email address.", 5};
const FormToast UserLogin::InvalidPassword{MessagePopupType::Warning, "Invalid Password!",
                                           "Password should be at least 5 characters long.", 5};
const FormToast UserLogin::CheckMailFailed{MessagePopupType::Error, "BEAM_ERR_CHK_MAIL", LoggingOnText, 10};
const FormToast UserLogin::AccountNotFound{MessagePopupType::Warning, "Account Not Found",
                                           "No user account associated with this email.", 10};
const FormToast UserLogin::InvalidCredentials{MessagePopupType::Warning, "Invalid Credentials",
                                              "Wrong password or email.", 10};
const FormToast UserLogin::FetchUserFailed{MessagePopupType::Error, "BEAM_ERR_FETCH_USR", LoggingOnText, 10};

void UserLogin::Awake() {
    if (appleLoginButton) appleLoginButton->SetActive(false);
}

// The shared exit for failed checks and failed calls. It hands loginButton to the feedback because
// StartLogin has already disabled that button by the time a step can fail.
void UserLogin::Fail(const std::string& step, const FormToast& toast) {
    feedback.Fail(*this, Form, step, toast, loginButton);
}

// The first check that fails decides the toast: an empty e-mail with the password "abc" shows
// FieldEmpty and the later checks do not run. A form without one of its input fields reads that
// field as empty text and ends the same way.
void UserLogin::StartLogin() {
    const std::string email = loginEmail ? loginEmail->GetText() : "";
    const std::string password = loginPassword ? loginPassword->GetText() : "";
    // Disabled before the checks, so a second press does not start another chain while this one
    // waits for the backend.
    FormFeedback::Disable(loginButton);
    if (email.empty() || password.empty()) return Fail("the field check", FieldEmpty);
    if (!FormFields::IsEmailAcceptable(email)) return Fail("the e-mail check", InvalidEmail);
    if (!FormFields::IsPasswordAcceptable(password)) return Fail("the password check", InvalidPassword);

    auto& backend = BeamableManager::Instance();
    // The callbacks hold their own copies of the e-mail and password, since this function has
    // returned by the time a later answer arrives.
    backend.Init(engine::Guard(*this, [this, email, password] {
                     BeamableManager::Instance().IsEmailRegistered(
                         email, engine::Guard(*this, [this, email, password](bool registered) {
                             // The lookup comes before the login so that an unknown address gets
                             // its own toast; an error from LoginWithEmail shows
                             // InvalidCredentials whatever its cause.
                             if (!registered) return Fail("the account search", AccountNotFound);
                             LogIn(email, password);
                         }),
                         engine::Guard(*this, [this](const platform::BackendError&) {
                             Fail("the registration check", CheckMailFailed);
                         }));
                 }),
                 engine::Guard(*this, [this](const platform::BackendError&) {
                     Fail("the backend connection", CheckMailFailed);
                 }));
}

// The token is passed to GetUser explicitly and applied later, in Fetched, so a failed user fetch
// ends the chain before ApplyToken is called. The callback keeps its own copy of the client, so
// the user is fetched through the client that issued the token.
void UserLogin::LogIn(const std::string& email, const std::string& password) {
    auto client = BeamableManager::Instance().backendClient;
    client->LoginWithEmail(
        email, password,
        engine::Guard(*this,
                      [this, client](const std::string& token) {
                          client->GetUser(
                              token,
                              engine::Guard(*this, [this, token](const platform::BackendUser& user) {
                                  Fetched(token, user.id);
                              }),
                              engine::Guard(*this, [this](const platform::BackendError&) {
                                  Fail("the user fetch", FetchUserFailed);
                              }));
                      }),
        engine::Guard(*this, [this](const platform::BackendError&) {
            Fail("the credential sign-in", InvalidCredentials);
        }));
}

void UserLogin::Fetched(const std::string& token, std::int64_t userId) {
    BeamableManager::Instance().backendClient->ApplyToken(
        token,
        engine::Guard(*this,
                      [this, userId] {
                          feedback.Succeeded();
                          // The social identity is derived from the backend user id, so it can be
                          // built again at each sign-in without being stored here. No success
                          // callback is passed, as the form has nothing left to do.
                          GetSocialManager::Instance().Login(
                              GetSocialManager::GenerateUserIdentity(userId), nullptr,
                              engine::Guard(*this, [this](const std::string&) {
                                  Fail("the social sign-in", FetchUserFailed);
                              }));
                      }),
        engine::Guard(*this, [this](const platform::BackendError&) {
            Fail("the token application", FetchUserFailed);
        }));
}

void UserLogin::ContinueAsGuest() {
    // A key that was never written reads as 0, so a new player is sent to gender selection; just
    // the exact value 1 gets past this test.
    if (platform::Settings::Current().GetInt(VLSplashScreenManager::GenderSelectionCompleteKey, 0) != 1) {
        AuthenticationHelper::ShowGenderSelectionPanel();
        return;
    }
    AuthenticationHelper::ShowAnonymousReminderPanel();
    if (anonymousReminderPanel) anonymousReminderPanel->ContinueAsAnonymous();
}

void UserLogin::Start() {
    // A popup manager that is already set is kept; the scene's toast is the fallback.
    if (!feedback.popupManager) feedback.popupManager = FormFeedback::SceneToast();
}

}  // namespace vellora
