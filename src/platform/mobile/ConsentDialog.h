#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/ui/Color.h"

namespace platform {

// The final state of each toggle of a consent dialog, by toggle id.
using ConsentToggleStates = std::map<std::string, bool>;

// A toggle of the dialog, with the text shown below it: `onDescription` while it is on and `offDescription`
// while it is off when the description follows the toggle, else `onDescription` whatever its state.
struct ConsentToggle {
    std::string id;
    std::string title;
    std::string onDescription;
    std::string offDescription;
    bool descriptionFollowsToggle = false;
    bool isOn = true;
};

struct ConsentButton {
    std::string id;
    std::string title;
    engine::Color titleColor;
    engine::Color backgroundColor;
};

// What a dialog shows, top down: the title, the texts, the toggles, the buttons, each in the order appended.
struct ConsentDialogContent {
    std::string title;
    std::vector<std::string> texts;
    std::vector<ConsentToggle> toggles;
    std::vector<ConsentButton> buttons;

    // The toggles' states as the dialog would open now.
    ConsentToggleStates InitialStates() const;
};

// A consent dialog of the mobile-services package, built by the game and shown by the device's ConsentDialogs.
// Its answers arrive as events, later and on the main thread: Completed when the player presses a button,
// Dismissed when the player closes a dismissible dialog without one; both carry every toggle's state as it
// stands then. ToggleStateUpdated follows each flip of a toggle while the dialog is open. Main thread only.
class ConsentDialog : public std::enable_shared_from_this<ConsentDialog> {
public:
    void SetTitle(std::string title) { content_.title = std::move(title); }
    void AppendText(std::string text) { content_.texts.push_back(std::move(text)); }
    void AppendToggle(ConsentToggle toggle) { content_.toggles.push_back(std::move(toggle)); }
    void AppendButton(ConsentButton button) { content_.buttons.push_back(std::move(button)); }
    // The state the toggle `id` opens at from now on; false when the dialog has no such toggle.
    bool SetToggleIsOn(const std::string& id, bool isOn);

    const ConsentDialogContent& Content() const { return content_; }

    // Shows the dialog through ConsentDialogs::Current(). The dialog must be held by a shared_ptr; one that is
    // gone when its answer comes hears nothing.
    void Show(bool dismissible);

    engine::Event<const std::string&, const ConsentToggleStates&> Completed;
    engine::Event<const ConsentToggleStates&> Dismissed;
    engine::Event<const std::string&, bool> ToggleStateUpdated;

private:
    ConsentDialogContent content_;
};

}  // namespace platform
