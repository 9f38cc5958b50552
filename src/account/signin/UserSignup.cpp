/*
 * Checks the sign-up form on the device, then adds the credentials to the backend account through
 * a chain of asynchronous calls: connect, look the e-mail up, register, refresh the user, sign up
 * socially. StartSignup runs the chain up to the lookup and Register does the rest, each call
 * starting from the success callback of the one before. Failed checks and failed calls alike end
 * in Fail, which names the step and picks the toast. Backend errors share the RegistrationFailed
 * toast, so the step name is what tells them apart.
 */
#include "account/signin/UserSignup.h"

#include "account/signin/FormFields.h"
#include "core/services/BeamableManager.h"
#include "core/services/GetSocialManager.h"
#include "engine/Guard.h"
#include "engine/Log.h"

namespace vellora {

namespace {
constexpr const char* Form = "UserSignup";
}  // namespace

const FormToast UserSignup::FieldEmpty{MessagePopupType::Warning, "Field Empty!", "Please Fill All fields", 5};
const FormToast UserSignup::PasswordsMismatch{MessagePopupType::Warning, "Passwords Mismatch",
                                              "Password and  confirm password do not match", 10};
const FormToast UserSignup::InvalidEmail{MessagePopupType::Warning, "Invalid Email",
                                         "The email you entered is not valid!", 5};
const FormToast UserSignup::PasswordTooShort{MessagePopupType::Warning, "Password Too Short!",
                                             "Your password must be atleast 5 characters long!", 5};
const FormToast UserSignup::EmailUnavailable{MessagePopupType::Warning, "Email Unavailable!",
                                             "This email is already registered with another account!", 5};
const FormToast UserSignup::RegistrationFailed{MessagePopupType::Error, "Error: BEAM_ERR_REG_CRED",
                                               "Something went wrong while registering your account!", 10};

void UserSignup::Awake() {
    if (appleSignupButton) appleSignupButton->SetActive(false);
}

// Passes signupButton along because StartSignup disables it before the first check, so it is
// already disabled whenever a step fails.
void UserSignup::Fail(const std::string& step, const FormToast& toast) {
    feedback.Fail(*this, Form, step, toast, signupButton);
}

// The order of the checks decides which toast appears. With the passwords "abcd" and "abce" the
// player sees PasswordsMismatch and the password check is not reached; with "abcd" typed twice the
// comparison passes and FormFields judges the password. A missing input field reads as empty text.
void UserSignup::StartSignup() {
    const std::string email = signupEmail ? signupEmail->GetText() : "";
    const std::string password = signupPassword ? signupPassword->GetText() : "";
    const std::string confirmation = signupPasswordConfirm ? signupPasswordConfirm->GetText() : "";
    // Disabled before anything else, so a second press does not start a second registration while
    // the first is under way.
    FormFeedback::Disable(signupButton);
    if (FormFields::IsBlank(email) || FormFields::IsBlank(password) || FormFields::IsBlank(confirmation)) {
        return Fail("the field check", FieldEmpty);
    }
    // Compared exactly as typed, so a difference in case or a trailing space counts as a mismatch.
    if (password != confirmation) return Fail("the confirmation check", PasswordsMismatch);
    if (!FormFields::IsEmailAcceptable(email)) return Fail("the e-mail check", InvalidEmail);
    if (!FormFields::IsPasswordAcceptable(password)) return Fail("the password check", PasswordTooShort);

    // Builds the error handler for one backend step. It stores the step as a bare pointer, so pass
    // string literals, which live for the whole run; a pointer into a temporary string would
    // dangle by the time the backend answers.
    const auto failed = [this](const char* step) {
        return engine::Guard(*this, [this, step](const platform::BackendError&) { Fail(step, RegistrationFailed); });
    };
    // The callback copies `failed` along with the texts, because the inner handler is built from
    // it after this function has returned.
    BeamableManager::Instance().Init(engine::Guard(*this,
                                                   [this, email, password, failed] {
                                                       BeamableManager::Instance().IsEmailRegistered(
                                                           email,
                                                           engine::Guard(*this,
                                                                         [this, email, password](bool registered) {
                                                                             // Here a match ends the chain, the reverse of the
                                                                             // login form. EmailUnavailable comes from this
                                                                             // lookup alone; an error from the registration call
                                                                             // itself shows RegistrationFailed.
                                                                             if (registered) {
                                                                                 return Fail("the e-mail search",
                                                                                             EmailUnavailable);
                                                                             }
                                                                             Register(email, password);
                                                                         }),
                                                           failed("the e-mail check"));
                                                   }),
                                     failed("the backend connection"));
}

// Registers first and then refreshes with the user that the registration returned, so the social
// step starts after both have succeeded. An error in the refresh or the social step is reported as
// a failure although the registration has already gone through, and nothing here undoes it.
void UserSignup::Register(const std::string& email, const std::string& password) {
    const auto failed = [this](const char* step) {
        return engine::Guard(*this, [this, step](const platform::BackendError&) { Fail(step, RegistrationFailed); });
    };
    auto client = BeamableManager::Instance().backendClient;
    client->RegisterEmail(
        email, password,
        engine::Guard(*this,
                      [this, client, failed](const platform::BackendUser& user) {
                          client->RefreshUser(
                              user,
                              engine::Guard(*this,
                                            [this, id = user.id] {
                                                feedback.Succeeded();
                                                // The identity comes from the same function of the
                                                // backend id that UserLogin uses, so a later login
                                                // for this account arrives at the identity signed up
                                                // here. Change both together.
                                                GetSocialManager::Instance().Signup(
                                                    GetSocialManager::GenerateUserIdentity(id),
                                                    [] { engine::Log::Debug("[UserSignup] social sign-up done"); },
                                                    engine::Guard(*this, [this](const std::string&) {
                                                        Fail("the social sign-up", RegistrationFailed);
                                                    }));
                                            }),
                              failed("the user refresh"));
                      }),
        failed("the registration"));
}

void UserSignup::Start() {
    // Looks for the scene's toast just when no popup manager has been set.
    if (!feedback.popupManager) feedback.popupManager = FormFeedback::SceneToast();
}

}  // namespace vellora
