#pragma once
#include <cstdint>
#include <string>

#include "account/signin/AnonymousReminderPanelManager.h"
#include "account/signin/FormFeedback.h"
#include "account/signin/FormToast.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace vellora {

// The e-mail sign-in form ("LoginPanel"), and the way in as a guest. A sign-in that the backend accepts ends in
// the social sign-in of the account's identity; the start-up gate routes from there.
class UserLogin : public engine::Component {
public:
    static const FormToast FieldEmpty;
    static const FormToast InvalidEmail;
    static const FormToast InvalidPassword;
    static const FormToast CheckMailFailed;
    static const FormToast AccountNotFound;
    static const FormToast InvalidCredentials;
    static const FormToast FetchUserFailed;

    engine::Ref<engine::InputField> loginEmail;
    engine::Ref<engine::InputField> loginPassword;
    engine::Ref<engine::Node> appleLoginButton;
    engine::Ref<engine::Button> loginButton;
    FormFeedback feedback;  // the toast and the form's animator
    engine::Ref<AnonymousReminderPanelManager> anonymousReminderPanel;

    void StartLogin();
    // A guest without a chosen gender starts onboarding; any other goes in through the reminder's loading state.
    void ContinueAsGuest();

protected:
    void Start() override;
    void Awake() override;

private:
    void Fail(const std::string& step, const FormToast& toast);
    void LogIn(const std::string& email, const std::string& password);
    void Fetched(const std::string& token, std::int64_t userId);
};

}  // namespace vellora
