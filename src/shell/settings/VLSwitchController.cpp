/*
 * Keeps a switch's picture, stored value and effect together. ToggleSwitch stores the opposite
 * state, SetSwitch reads it back and starts one routine for the knob and one for the body, and
 * ToggleSwitch then applies the audio or analytics effect. isRunning_ blocks taps from the start
 * of a transition until FadeBody ends or Finish cuts it short. targetOn_ holds the state being
 * animated to, so Finish can jump there.
 */
#include "shell/settings/VLSwitchController.h"

#include <algorithm>

#include "core/save/VLPlayerData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "platform/audio/AudioManager.h"
#include "platform/settings/Settings.h"
#include "shell/analytics/QAnalyticsController.h"

namespace vellora {
namespace {

constexpr const char* kNotification = "Notification";

// The share of the transition done after `elapsed` seconds; a transition of no length is done at once.
float Fraction(float elapsed, float duration) {
    // With a duration of 0.5, 0.2 seconds give 0.4, and 0.6 seconds are capped at 1. Testing the
    // duration first also avoids a division by zero.
    return duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
}

// Ends exactly on `to`.
float Lerp(float from, float to, float fraction) { return fraction >= 1.0f ? to : from + (to - from) * fraction; }

engine::Color Lerp(const engine::Color& from, const engine::Color& to, float fraction) {
    return {Lerp(from.r, to.r, fraction), Lerp(from.g, to.g, fraction), Lerp(from.b, to.b, fraction),
            Lerp(from.a, to.a, fraction)};
}

void SendStatus(ANALYTICS_EVENTS event, bool status) {
    if (QAnalyticsController* controller = QAnalyticsController::Instance()) {
        controller->SendEvent(event, AnalyticsParameters{{"status", status}});
    }
}

}  // namespace

bool VLSwitchController::GatesNotifications() const { return settingName == kNotification && playerData; }

// Without player data the Notification switch falls back to its stored integer, like the others.
bool VLSwitchController::switchStatus() const {
    if (GatesNotifications()) return playerData->ShowNotification();
    return platform::Settings::Current().GetInt(settingName + "Toggle", 1) == 1;
}

// Both places are written because switchStatus() reads the player data for a gated Notification
// switch and the integer otherwise.
void VLSwitchController::switchStatus(bool value) {
    platform::Settings::Current().SetInt(settingName + "Toggle", value ? 1 : 0);
    if (GatesNotifications()) playerData->ShowNotification(value);
}

void VLSwitchController::Start() {
    if (settingName == kNotification && !playerData) {
        engine::Log::Warning("VLSwitchController: the Notification switch has no player data; it cannot show or "
                             "change whether notifications are allowed");
    }
    SetSwitch();
}

engine::Vector2 VLSwitchController::KnobTarget(bool on) const {
    // The knob only slides sideways: its present height is kept, and 0 stands in when there is no
    // knob.
    float y = ButtonTransform ? ButtonTransform->Rect().anchoredPosition.y : 0.0f;
    return {on ? onPosition : offPosition, y};
}

void VLSwitchController::SetSwitch() {
    targetOn_ = switchStatus();
    // Earlier routines are stopped first, or a second call during a transition would leave two
    // pairs writing the same position and colour.
    StopRoutine(knobRoutine_);
    StopRoutine(bodyRoutine_);
    if (!IsLive()) {
        Finish();
        return;
    }
    // Set before the routines start, since FadeBody clears it; set afterwards, it could stay true
    // if the fade had already ended.
    isRunning_ = true;
    engine::Vector2 knobFrom = ButtonTransform ? ButtonTransform->Rect().anchoredPosition : engine::Vector2{};
    knobRoutine_ = StartRoutine(MoveKnob(knobFrom, KnobTarget(targetOn_)));
    // The knob sets out from where it is, but the body sets out from the opposite state's colour,
    // even when the state has not changed.
    bodyRoutine_ = targetOn_ ? StartRoutine(FadeBody(offColor, onColor)) : StartRoutine(FadeBody(onColor, offColor));
}

void VLSwitchController::ToggleSwitch() {
    if (isRunning_) return;
    const bool status = !switchStatus();
    // Must come before SetSwitch, which takes its target from the stored state.
    switchStatus(status);
    SetSwitch();
    platform::AudioManager& audio = platform::AudioManager::Current();
    // A setting name that matches none of these is still stored and animated, but has no further
    // effect.
    if (settingName == "Music") {
        SendStatus(ANALYTICS_EVENTS::MUSIC_TOGGLE, status);
        if (status) {
            audio.RestartPlaylist("PlaylistController");
        } else {
            audio.PauseAllPlaylists();
        }
    } else if (settingName == "SFX") {
        SendStatus(ANALYTICS_EVENTS::SFX_TOGGLE, status);
        if (status) {
            audio.UnmuteBus("SFX");
        } else {
            audio.MuteBus("SFX");
        }
    } else if (settingName == kNotification) {
        SendStatus(ANALYTICS_EVENTS::NOTIFICATION_TOGGLE, status);
    }
}

void VLSwitchController::OnDisable() {
    if (isRunning_) Finish();
}

void VLSwitchController::Finish() {
    if (ButtonTransform) ButtonTransform->Rect().anchoredPosition = KnobTarget(targetOn_);
    if (ContainerImage) ContainerImage->SetColor(targetOn_ ? onColor : offColor);
    isRunning_ = false;
}

engine::Routine VLSwitchController::MoveKnob(engine::Vector2 from, engine::Vector2 to) {
    float elapsed = 0.0f;
    while (true) {
        elapsed += engine::Time::DeltaTime();
        // Halfway from -17.2 to 20 the fraction is 0.5 and x is -17.2 + 37.2 * 0.5 = 1.4. The
        // position for fraction 1 is written before the routine ends, so the knob lands exactly on
        // its target.
        const float fraction = Fraction(elapsed, TransitionTime);
        if (ButtonTransform) {
            ButtonTransform->Rect().anchoredPosition = {Lerp(from.x, to.x, fraction), Lerp(from.y, to.y, fraction)};
        }
        if (fraction >= 1.0f) co_return;
        co_await engine::EndOfFrame{};
    }
}

engine::Routine VLSwitchController::FadeBody(engine::Color from, engine::Color to) {
    float elapsed = 0.0f;
    while (true) {
        elapsed += engine::Time::DeltaTime();
        const float fraction = Fraction(elapsed, TransitionTime);
        if (ContainerImage) ContainerImage->SetColor(Lerp(from, to, fraction));
        if (fraction >= 1.0f) break;
        co_await engine::EndOfFrame{};
    }
    // One routine clearing the flag is enough, because both measure the same TransitionTime. It is
    // cleared even when there is no ContainerImage.
    isRunning_ = false;
}

// Points the clone at its own body and knob, so that it does not animate the original's. The
// player data is shared and stays as it is.
void VLSwitchController::OnInstantiated(const engine::CloneMap& map) {
    ContainerImage = map.Remap(ContainerImage);
    ButtonTransform = map.Remap(ButtonTransform);
}

}  // namespace vellora
