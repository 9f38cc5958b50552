#pragma once
#include <string>

#include "account/signin/FormFeedback.h"
#include "account/signin/FormToast.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace vellora {

// The e-mail sign-up form ("SignUpPanel"): adds an e-mail and password to the account the game holds (a guest
// account until then) and signs its identity up on the social service; the start-up gate routes from there.
class UserSignup : public engine::Component {
public:
    static const FormToast FieldEmpty;
    static const FormToast PasswordsMismatch;
    static const FormToast InvalidEmail;
    static const FormToast PasswordTooShort;
    static const FormToast EmailUnavailable;
    static const FormToast RegistrationFailed;

    engine::Ref<engine::InputField> signupEmail;
    engine::Ref<engine::InputField> signupPassword;
    engine::Ref<engine::InputField> signupPasswordConfirm;
    engine::Ref<engine::Node> appleSignupButton;
    engine::Ref<engine::Node> facebookSignupButton;
    engine::Ref<engine::Button> signupButton;
    FormFeedback feedback;

    void StartSignup();

protected:
    void Start() override;
    void Awake() override;

private:
    void Fail(const std::string& step, const FormToast& toast);
    void Register(const std::string& email, const std::string& password);
};

}  // namespace vellora
