#pragma once
#include <vector>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace vellora {

// The guest reminder ("AnonymousReminderPanel"): go on as a guest, sign up instead, or stop the reminder. Going
// on as a guest also serves as the loading state of a returning guest's entry.
class AnonymousReminderPanelManager : public engine::Component {
public:
    static constexpr const char* LoggingInText = "Logging in as Guest!";

    VLPlayerData* playerData = nullptr;
    engine::Ref<engine::Node> loadingObject;
    engine::Ref<engine::Node> imageObject;
    std::vector<engine::Ref<engine::Button>> buttons;
    engine::Ref<engine::Text> topText;

    // The heading says so, every button stops taking taps, the spinner replaces the picture, and the cloud load
    // begins.
    void ContinueAsAnonymous();
    // Over to the sign-up form.
    void Signup();
    // On: the reminder is not shown again ("showAnonymousWarning" 1); off: it is (0).
    static void ToggleAnonymousLoginWarning(bool trigger);
};

}  // namespace vellora
