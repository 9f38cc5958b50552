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

// The password reset ("ForgetPasswordPanel") in two steps: a code mailed to the account's address, then the code
// with a new password. Each showing of the view starts again at the first step.
class PasswordReset : public engine::Component {
public:
    static const FormToast FieldEmpty;
    static const FormToast InvalidEmail;
    static const FormToast CodeRequestFailed;
    static const FormToast DetailsEmpty;
    static const FormToast PasswordMismatch;
    static const FormToast InsecurePassword;
    static const FormToast UpdateFailed;
    static const FormToast Updated;

    engine::Ref<engine::Node> sendCodePanel;
    engine::Ref<engine::Node> updatePasswordPanel;
    engine::Ref<engine::InputField> userEmail;
    engine::Ref<engine::InputField> resetCode;
    engine::Ref<engine::InputField> newPassword;
    engine::Ref<engine::InputField> newPasswordConfirm;
    engine::Ref<engine::Button> sendCodeButton;
    engine::Ref<engine::Button> updatePasswordButton;
    FormFeedback feedback;

    void SendResetCode();
    void UpdatePassword();

protected:
    void Start() override;
    void OnEnable() override;

private:
    void RequestCode(const std::string& email);
};

}  // namespace vellora
