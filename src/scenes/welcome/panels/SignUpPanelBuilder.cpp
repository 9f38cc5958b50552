/*
 * Builds the account creation page: a form for the e-mail and the password typed twice, run by a
 * UserSignup component, and a row of provider buttons. This page makes no provider components of
 * its own. It finds those on the sign-in view and adds its buttons to their lists, so one
 * component serves both pages.
 */
#include "scenes/welcome/panels/SignUpPanelBuilder.h"

#include "account/gate/AuthenticationHelper.h"
#include "account/gate/WelcomeViews.h"
#include "account/signin/FacebookAuthentication.h"
#include "account/signin/FormFields.h"
#include "account/signin/GoogleAuthentication.h"
#include "account/signin/UserSignup.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/welcome/panels/AccountFormKit.h"
#include "scenes/welcome/panels/WelcomeViewPage.h"

namespace vellora {

engine::Node& SignUpPanelBuilder::Build(engine::Node& views) {
    const Theme& look = Theme::Current();
    UiFactory::PageParts page = WelcomeViewPage::Build(views, WelcomeViews::SignUpPanel, "Sign Up");
    engine::Node& form = UiFactory::Card(page.content, "Form");
    auto& signup = page.node.AddComponent<UserSignup>();
    signup.signupEmail = &AccountFormKit::Field(form, "signupEmail", "E-mail", false, FormFields::MaxEmailBytes);
    signup.signupPassword =
        &AccountFormKit::Field(form, "signupPassword", "Password", true, FormFields::MaxPasswordBytes);
    // The confirmation field has the same byte limit as the password, so a password that fits one
    // fits the other.
    signup.signupPasswordConfirm = &AccountFormKit::Field(form, "signupPasswordConfirm", "Confirm password", true,
                                                          FormFields::MaxPasswordBytes);
    signup.signupButton = &AccountFormKit::Primary(form, "CreateAccount", "Create Account");
    signup.signupButton->onClick.AddListener(engine::Guard(signup, [&signup] { signup.StartSignup(); }));

    // The provider buttons here start the sign-in components of the sign-in view, built before this one.
    engine::Node& providers = page.content.AddChild("Providers");
    UiFactory::Row(providers, look.spacing.medium);
    engine::Button& googleButton = AccountFormKit::Secondary(providers, "Google", "Google");
    engine::Button& facebookButton = AccountFormKit::Secondary(providers, "Facebook", "Facebook");
    UiFactory::Flexible(googleButton.GetNode(), 1.0f, -1.0f);
    UiFactory::Flexible(facebookButton.GetNode(), 1.0f, -1.0f);
    // UserSignup gets the Facebook button's node, not the button itself.
    signup.facebookSignupButton = &facebookButton.GetNode();
    // The lookup is by name among the views built so far. If the sign-in view or one of its
    // components is not found, the button still appears but has no click handler.
    if (engine::Node* login = views.Find(WelcomeViews::LoginPanel)) {
        if (auto* google = login->GetComponent<GoogleAuthentication>()) {
            // The component belongs to another page, so the handler keeps a copy of the pointer
            // and is guarded by that component, not by anything on this page.
            googleButton.onClick.AddListener(engine::Guard(*google, [google] { google->StartGoogleAuthentication(); }));
            google->buttons.emplace_back(&googleButton);
        }
        if (auto* facebook = login->GetComponent<FacebookAuthentication>()) {
            facebookButton.onClick.AddListener(
                engine::Guard(*facebook, [facebook] { facebook->StartFacebookAuthentication(); }));
            facebook->buttons.emplace_back(&facebookButton);
        }
    }
    AccountFormKit::Secondary(page.content, "LogIn", "Log In")
        .onClick.AddListener([] { AuthenticationHelper::ShowLoginPanel(); });
    return page.node;
}

}  // namespace vellora
