/*
 * Lays out the two steps of a password reset as two cards on one page and wires them to a
 * PasswordReset component on the page's node. The first card takes the e-mail and asks for a code,
 * the second takes that code and the new password twice. Build fills in the component's references
 * and then ties each button's click to the matching method of the component.
 */
#include "scenes/welcome/panels/ForgetPasswordPanelBuilder.h"

#include "account/gate/AuthenticationHelper.h"
#include "account/gate/WelcomeViews.h"
#include "account/signin/FormFields.h"
#include "account/signin/PasswordReset.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "scenes/common/UiFactory.h"
#include "scenes/welcome/panels/AccountFormKit.h"
#include "scenes/welcome/panels/WelcomeViewPage.h"

namespace vellora {

engine::Node& ForgetPasswordPanelBuilder::Build(engine::Node& views) {
    UiFactory::PageParts page = WelcomeViewPage::Build(views, WelcomeViews::ForgetPasswordPanel, "Reset Password");
    auto& reset = page.node.AddComponent<PasswordReset>();

    engine::Node& sendCode = UiFactory::Card(page.content, "SendCode");
    AccountFormKit::Text(sendCode, "Hint", "We mail you a code to set a new password.");
    // The component gets both cards as well as their fields, so it can reach either step as a
    // whole.
    reset.sendCodePanel = &sendCode;
    reset.userEmail = &AccountFormKit::Field(sendCode, "userEmail", "E-mail", false, FormFields::MaxEmailBytes);
    reset.sendCodeButton = &AccountFormKit::Primary(sendCode, "SendCode", "Send Code");
    // The click handler keeps only a reference to the component, so it is wrapped in a Guard tied
    // to that component.
    reset.sendCodeButton->onClick.AddListener(engine::Guard(reset, [&reset] { reset.SendResetCode(); }));

    engine::Node& update = UiFactory::Card(page.content, "UpdatePassword");
    reset.updatePasswordPanel = &update;
    reset.resetCode = &AccountFormKit::Field(update, "resetCode", "Code from the mail", false, 64);
    reset.newPassword =
        &AccountFormKit::Field(update, "newPassword", "New password", true, FormFields::MaxPasswordBytes);
    reset.newPasswordConfirm = &AccountFormKit::Field(update, "newPasswordConfirm", "Confirm new password", true,
                                                      FormFields::MaxPasswordBytes);
    reset.updatePasswordButton = &AccountFormKit::Primary(update, "UpdatePassword", "Update Password");
    reset.updatePasswordButton->onClick.AddListener(engine::Guard(reset, [&reset] { reset.UpdatePassword(); }));
    // The page opens on the first step, with the code and password fields hidden.
    update.SetActive(false);

    AccountFormKit::Secondary(page.content, "BackToLogIn", "Log In")
        .onClick.AddListener([] { AuthenticationHelper::ShowLoginPanel(); });
    return page.node;
}

}  // namespace vellora
