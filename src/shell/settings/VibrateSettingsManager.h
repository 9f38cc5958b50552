#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Toggle;
}

namespace vellora {

// The settings screen's vibration switch: "VibrationStatus" 1 allows vibration, anything else (a fresh install
// too) forbids it.
class VibrateSettingsManager : public engine::Component {
public:
    static constexpr const char* VibrationStatusKey = "VibrationStatus";

    // The switch; it shows the stored state whenever the screen opens and applies every change.
    engine::Ref<engine::Toggle> vibrationToggle;

    static bool IsVibrationOn();
    // Reports the new state and stores it.
    void Toggle(bool status);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription toggleChanged_;
};

}  // namespace vellora
