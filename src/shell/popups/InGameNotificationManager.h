#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/singletons/SerializedSingleton.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace platform {
class Popup;
}

namespace vellora {

// The warning popup: a message on the template "WarningMessagePopUp" with an action button and an optional
// close button, optionally hidden after some seconds. One persistent instance serves every screen.
class InGameNotificationManager : public SerializedSingleton<InGameNotificationManager> {
public:
    static constexpr std::string_view TypeName = "InGameNotificationManager";
    static constexpr const char* TemplateName = "WarningMessagePopUp";
    // The wait that means "stays until a button is pressed".
    static constexpr float StayUntilPressed = -1.0f;

    using Action = std::function<void()>;

    // Index of the close button in the popup's button list.
    std::int32_t closeButtonIndex = 1;
    // The warning popup shown last (null once it is gone).
    engine::Ref<platform::Popup> m_Popup;

    // Shows the warning popup; unless `autoHideWaitTime` is exactly -1, that popup (and no later one) is hidden
    // after so many seconds if it is still visible.
    void ShowNotification(const std::string& messsageText, const std::string& buttonText, Action callToAction,
                          float autoHideWaitTime, bool showCloseButton);
    // The warning popup without automatic hiding. Button 0 hides it and then runs `callToAction` (when given);
    // button 1 hides it. Without the template: logs "Popup not exist!" and shows nothing.
    void ShowPopUp(const std::string& messsageText, const std::string& buttonText, Action callToAction,
                   bool showCloseButton);
    // Hides the warning popup shown last, if it is visible.
    void HideNotification();

private:
    // The shown popup, or null when the template is missing.
    platform::Popup* Open(const std::string& messsageText, const std::string& buttonText, Action callToAction,
                          bool showCloseButton);
    static engine::Routine HideAfter(engine::Ref<platform::Popup> popup, float seconds);
};

}  // namespace vellora
