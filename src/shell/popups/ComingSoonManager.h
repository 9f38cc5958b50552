#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace platform {
class Popup;
}

namespace vellora {

// The coming-soon popup and the beta-test popup, which is shown until the player dismisses it once.
class ComingSoonManager : public engine::Component {
public:
    static constexpr const char* ComingSoonTemplate = "ComingSoonPopUp";
    static constexpr const char* BetaTestTemplate = "BetaTestPopUp";
    // Stored text: the local date and time the beta-test popup was dismissed; only its presence is read.
    static constexpr const char* BetaPopupLastShownKey = "betaPopupLastShown";

    // The manager that woke last.
    static inline engine::Ref<ComingSoonManager> Instance;
    // Raised when the beta-test popup is dismissed.
    static inline engine::Event<> BetaPopupDismissed;

    // The popup shown last.
    engine::Ref<platform::Popup> _popup;

    // Shows "ComingSoonPopUp" with its own texts; its button closes it. Nothing without the template.
    void ShowComingSoonPopUp();
    // Shows "BetaTestPopUp" unless it was dismissed before, on this device, in any run. Its button dismisses it.
    void ShowBetaTestPopup();

protected:
    void Awake() override;
};

}  // namespace vellora
