#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ServiceSlot.h"

namespace platform {

// The mobile-services package's native alert: a title and a message the player reads and closes; the game
// hears nothing back. On this machine the alert is drawn by the view the scene layer registers (the
// presenter), at the next dispatcher drain; without one it is logged. Every alert is recorded. Main thread only.
class NativeAlert : public engine::ServiceSlot<NativeAlert> {
public:
    struct Alert {
        std::string title;
        std::string message;
        bool operator==(const Alert&) const = default;
    };
    using Presenter = std::function<void(const Alert& alert)>;

    void ShowAlert(const std::string& title, const std::string& message);
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

    // Every alert shown, in order (tests and the driver).
    const std::vector<Alert>& Shown() const { return shown_; }

private:
    Presenter presenter_;
    std::vector<Alert> shown_;
};

}  // namespace platform
