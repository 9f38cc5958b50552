/*
 * Resets a forgotten password in two steps that share one view. SendResetCode checks the address
 * locally, connects to the backend, looks the address up and lets RequestCode ask for the code;
 * success swaps the panels. UpdatePassword then checks the code and the two passwords, connects
 * again and confirms the change, after which the login panel is shown. Each step blocks its own
 * button first, and a failure frees that button again through FormFeedback::Fail, a second later.
 */
#include "account/signin/PasswordReset.h"

#include "account/gate/AuthenticationHelper.h"
#include "account/signin/FormFields.h"
#include "core/services/BeamableManager.h"
#include "engine/Guard.h"

namespace vellora {

namespace {
constexpr const char* Form = "PasswordReset";
}  // namespace

const FormToast PasswordReset::FieldEmpty{MessagePopupType::Warning, "Field Empty!",
                                          "Please fill in your email address", 5};
const FormToast PasswordReset::InvalidEmail{MessagePopupType::Warning, "Invalid Email!", "Please enter a valid email",
                                            5};
const FormToast PasswordReset::CodeRequestFailed{MessagePopupType::Error, "ERR_BEAM_PASS_RESET",
                                                 "Something went wrong! please try again.", 5};
const FormToast PasswordReset::DetailsEmpty{MessagePopupType::Warning, "Field Empty!", "Please fill in all details", 5};
const FormToast PasswordReset::PasswordMismatch{MessagePopupType::Warning, "Password Mismatch!",
                                                "Your passwords does not match!", 5};
const FormToast PasswordReset::InsecurePassword{MessagePopupType::Warning, "Insecure Password!",
                                                "Password should be at least 5 character long", 5};
const FormToast PasswordReset::UpdateFailed{MessagePopupType::Error, "BEAM_ERR_PASS_UPDATE",
                                            "Something went wrong while updating password!", 5};
const FormToast PasswordReset::Updated{MessagePopupType::Success, "Success!", "Password Updated successfully", 5};

// Undoes whatever an earlier showing left behind. The send button in particular stays blocked
// after a code was requested successfully, and this is where it becomes usable again. The update
// button stays blocked until RequestCode succeeds.
void PasswordReset::OnEnable() {
    FormFeedback::Enable(sendCodeButton);
    FormFeedback::Disable(updatePasswordButton);
    if (sendCodePanel) sendCodePanel->SetActive(true);
    if (updatePasswordPanel) updatePasswordPanel->SetActive(false);
}

void PasswordReset::SendResetCode() {
    FormFeedback::Disable(sendCodeButton);
    const std::string email = userEmail ? userEmail->GetText() : "";
    // Every early exit must go through this helper, since the delayed feedback it starts is what
    // makes the send button usable again.
    const auto fail = [this](const std::string& step, const FormToast& toast) {
        feedback.Fail(*this, Form, step, toast, sendCodeButton);
    };
    // Blank is tested before validity, because blank text would fail the address check as well and
    // get the less helpful toast.
    if (FormFields::IsBlank(email)) return fail("the field check", FieldEmpty);
    if (!FormFields::IsEmailAcceptable(email)) return fail("the e-mail check", InvalidEmail);

    // Builds the error callback for a named backend step. It holds fail by value, since the local
    // is gone when the backend answers, and the guard is needed because fail uses this component.
    // The step is kept as a bare pointer, so pass string literals only.
    const auto failed = [this, fail](const char* step) {
        return engine::Guard(*this, [fail, step](const platform::BackendError&) { fail(step, CodeRequestFailed); });
    };
    BeamableManager::Instance().Init(
        engine::Guard(*this,
                      [this, email, fail, failed] {
                          BeamableManager::Instance().backendClient->IsEmailAvailable(
                              email, engine::Guard(*this, [this, email, fail](bool available) {
                                  // No account has it: the same answer as a malformed address, so the form tells
                                  // nobody which addresses hold accounts.
                                  if (available) return fail("the account search", InvalidEmail);
                                  RequestCode(email);
                              }),
                              failed("the e-mail check"));
                      }),
        failed("the backend connection"));
}

// Expects a connected backend: it is called from within Init's success callback and uses the
// client without testing it.
void PasswordReset::RequestCode(const std::string& email) {
    BeamableManager::Instance().backendClient->RequestPasswordUpdate(
        email,
        engine::Guard(*this,
                      [this] {
                          // The address is not kept for the second step, as ConfirmPasswordUpdate
                          // takes only the code and the new password.
                          if (sendCodePanel) sendCodePanel->SetActive(false);
                          if (updatePasswordPanel) updatePasswordPanel->SetActive(true);
                          FormFeedback::Enable(updatePasswordButton);
                      }),
        engine::Guard(*this, [this](const platform::BackendError&) {
            feedback.Fail(*this, Form, "the code request", CodeRequestFailed, sendCodeButton);
        }));
}

void PasswordReset::UpdatePassword() {
    const std::string code = resetCode ? resetCode->GetText() : "";
    const std::string password = newPassword ? newPassword->GetText() : "";
    const std::string confirmation = newPasswordConfirm ? newPasswordConfirm->GetText() : "";
    FormFeedback::Disable(updatePasswordButton);
    const auto fail = [this](const std::string& step, const FormToast& toast) {
        feedback.Fail(*this, Form, step, toast, updatePasswordButton);
    };
    // White space counts as missing here, so a password of five spaces is refused at this point
    // although it would pass the length check below.
    if (FormFields::IsBlank(code) || FormFields::IsBlank(password) || FormFields::IsBlank(confirmation)) {
        return fail("the field check", DetailsEmpty);
    }
    // The order decides which toast is shown: "abcd" against "abce" is reported as a mismatch,
    // "abcd" typed twice as insecure, and "abcde" typed twice goes on to the backend.
    if (password != confirmation) return fail("the confirmation check", PasswordMismatch);
    if (!FormFields::IsPasswordAcceptable(password)) return fail("the password check", InsecurePassword);

    const auto failed = [this, fail](const char* step) {
        return engine::Guard(*this, [fail, step](const platform::BackendError&) { fail(step, UpdateFailed); });
    };
    // The inputs were read before connecting and travel in the captures, so edits made to the
    // fields while waiting do not change what is sent.
    BeamableManager::Instance().Init(
        engine::Guard(*this,
                      [this, code, password, failed] {
                          BeamableManager::Instance().backendClient->ConfirmPasswordUpdate(
                              code, password, engine::Guard(*this, [this] {
                                  // The update button is left blocked on success; the next showing
                                  // of the view begins at the first step again.
                                  feedback.Show(Updated);
                                  AuthenticationHelper::ShowLoginPanel();
                              }),
                              failed("the password update"));
                      }),
        failed("the backend connection"));
}

void PasswordReset::Start() {
    // A popup manager that is already set is kept. Fail copies the feedback when it is called, so
    // the toast has to be found before the first failure.
    if (!feedback.popupManager) feedback.popupManager = FormFeedback::SceneToast();
}

}  // namespace vellora
