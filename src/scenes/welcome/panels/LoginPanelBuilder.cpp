/*
 * Builds the page with every way into the game: e-mail and password, Google, Facebook, guest play,
 * and links to the sign-up and password-reset views. The UserLogin, GoogleAuthentication and
 * FacebookAuthentication components all sit on the page's node, and the buttons call into them.
 * SignUpPanelBuilder later looks those provider components up by this view's name, so this page
 * must be built before the sign-up page. Build also makes the provider prompt that asks for an
 * account name.
 */
#include "scenes/welcome/panels/LoginPanelBuilder.h"

#include "account/gate/AuthenticationHelper.h"
#include "account/gate/VLSplashScreenManager.h"
#include "account/gate/WelcomeViews.h"
#include "account/signin/FacebookAuthentication.h"
#include "account/signin/FormFields.h"
#include "account/signin/GoogleAuthentication.h"
#include "account/signin/UserLogin.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/welcome/panels/AccountFormKit.h"
#include "scenes/welcome/panels/ProviderSignInViewBuilder.h"
#include "scenes/welcome/panels/WelcomeViewPage.h"

namespace vellora {

engine::Node& LoginPanelBuilder::Build(engine::Node& views) {
    const Theme& look = Theme::Current();
    UiFactory::PageParts page = WelcomeViewPage::Build(views, WelcomeViews::LoginPanel, "Sign In");
    engine::Node& form = UiFactory::Card(page.content, "Form");
    auto& login = page.node.AddComponent<UserLogin>();
    login.loginEmail = &AccountFormKit::Field(form, "loginEmail", "E-mail", false, FormFields::MaxEmailBytes);
    login.loginPassword =
        &AccountFormKit::Field(form, "loginPassword", "Password", true, FormFields::MaxPasswordBytes);
    login.loginButton = &AccountFormKit::Primary(form, "LogIn", "Log In");
    // Guard ties the handler to the component it refers to, as the lambda itself holds just a
    // reference.
    login.loginButton->onClick.AddListener(engine::Guard(login, [&login] { login.StartLogin(); }));
    AccountFormKit::Secondary(form, "ForgotPassword", "Forgot Password?")
        .onClick.AddListener([] { AuthenticationHelper::ShowForgotPasswordPanel(); });

    engine::Node& providers = page.content.AddChild("Providers");
    UiFactory::Row(providers, look.spacing.medium);
    // These go on the page's node and not on the "Providers" row, since the sign-up page searches
    // the node named LoginPanel for them.
    auto& google = page.node.AddComponent<GoogleAuthentication>();
    auto& facebook = page.node.AddComponent<FacebookAuthentication>();
    engine::Button& googleButton =
        UiFactory::Button(providers.AddChild("Google"), ButtonKind::Secondary, "Google", "SignInGoogle");
    engine::Button& facebookButton =
        UiFactory::Button(providers.AddChild("Facebook"), ButtonKind::Secondary, "Facebook", "SignInFacebook");
    UiFactory::Flexible(googleButton.GetNode(), 1.0f, -1.0f);
    UiFactory::Flexible(facebookButton.GetNode(), 1.0f, -1.0f);
    googleButton.onClick.AddListener(engine::Guard(google, [&google] { google.StartGoogleAuthentication(); }));
    facebookButton.onClick.AddListener(
        engine::Guard(facebook, [&facebook] { facebook.StartFacebookAuthentication(); }));
    // Each provider component keeps a list of its buttons, and the sign-up page adds its own
    // button to the same list.
    google.buttons.emplace_back(&googleButton);
    facebook.buttons.emplace_back(&facebookButton);

    AccountFormKit::Secondary(page.content, "SignUp", "Sign Up")
        .onClick.AddListener([] { AuthenticationHelper::ShowSignupPanel(); });
    // Guest play goes through the same UserLogin component as the e-mail form.
    AccountFormKit::Primary(page.content, "PlayAsGuest", "Play as Guest")
        .onClick.AddListener(engine::Guard(login, [&login] { login.ContinueAsGuest(); }));
    UiFactory::Button(page.content.AddChild("LogOut"), ButtonKind::Danger, "Log Out").onClick.AddListener([] {
        // Logging out is left to the splash screen manager; with no instance of it the tap does
        // nothing.
        if (VLSplashScreenManager* gate = VLSplashScreenManager::Instance()) gate->ResetData();
    });

    ProviderSignInViewBuilder::Build(views);
    return page.node;
}

}  // namespace vellora
