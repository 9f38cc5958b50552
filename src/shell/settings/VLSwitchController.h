#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Color.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace vellora {

class VLPlayerData;

// The animated on/off switch of the settings screen. Its state is the stored integer `settingName` + "Toggle"
// (on exactly when it holds 1; absent reads as on). The switch's button calls ToggleSwitch; the knob slides and
// the body changes colour over TransitionTime, and taps during that time are dropped.
//
// The "Notification" switch shows and sets the saved record's showNotifications through `playerData`, since
// that flag is what allows local notifications; it keeps its stored integer in step as well.
class VLSwitchController : public engine::Component {
public:
    static constexpr engine::Color onColor{101.0f / 255.0f, 189.0f / 255.0f, 98.0f / 255.0f, 1.0f};
    static constexpr engine::Color offColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr float offPosition = -17.2f;
    static constexpr float onPosition = 20.0f;
    static constexpr float DefaultTransitionTime = 0.5f;  // seconds

    engine::Ref<engine::Image> ContainerImage;  // the body, coloured by the state
    engine::Ref<engine::Node> ButtonTransform;   // the knob
    float TransitionTime = DefaultTransitionTime;
    std::string settingName;                     // "Music", "SFX" or "Notification"
    // The game's shared player data; used by the "Notification" switch only.
    engine::Ref<VLPlayerData> playerData;

    bool switchStatus() const;
    void switchStatus(bool value);

    // Animates the knob and body to the stored state. Done by itself when the switch starts; where the switch
    // is not live (its panel hidden) the end state is set at once.
    void SetSwitch();
    // Stores the opposite state, animates to it and applies it (playlists, the "SFX" bus, analytics).
    void ToggleSwitch();

    bool isRunning() const { return isRunning_; }

protected:
    void Start() override;
    // A switch hidden while animating would otherwise stay half-way and drop every later tap.
    void OnDisable() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    bool GatesNotifications() const;
    engine::Vector2 KnobTarget(bool on) const;
    void Finish();
    engine::Routine MoveKnob(engine::Vector2 from, engine::Vector2 to);
    engine::Routine FadeBody(engine::Color from, engine::Color to);

    bool isRunning_ = false;
    bool targetOn_ = true;
    engine::RoutineHandle knobRoutine_ = 0;
    engine::RoutineHandle bodyRoutine_ = 0;
};

}  // namespace vellora
