#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/services/GetSocialManager.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "shell/widgets/ButtonStatus.h"

namespace engine {
class InputField;
}  // namespace engine

namespace vellora {

class CustomButtonController;

// What the feedback, bug-report and feature-request forms share.
class FeedbackForm {
public:
    using Buttons = std::vector<engine::Ref<CustomButtonController>>;

    // The most characters a form's free text holds; typing stops there.
    static constexpr std::size_t MaxTextLength = 1000;
    static constexpr const char* FailedHead = "Not Sent";
    static constexpr const char* FailedBody = "Your message could not be sent. Please try again later.";
    static constexpr float FailedToastSeconds = 3.0f;

    // Posts `json` to the feedback topic of `type` and goes on at once to the home panel with the bottom bar.
    // A post that fails later is logged and shown as a warning toast.
    static void Send(GetSocialManager::FeedbackType type, const std::string& json);
    // Calls `listener` with the label and state of every state change of each button, until the subscriptions
    // go.
    static std::vector<engine::Subscription> Listen(const Buttons& buttons,
                                                    std::function<void(const std::string&, ButtonStatus)> listener);
    // Every button not selected and shown.
    static void ResetAll(const Buttons& buttons);
    // The field's text; empty without a field.
    static std::string TextOf(const engine::Ref<engine::InputField>& field);
    static void Clear(const engine::Ref<engine::InputField>& field);
};

}  // namespace vellora
