/*
 * Starts a named sound from Update and stops it on silence or disable, with sounding_ remembering
 * whether a stop is due.
 */
#include "platform/audio/EventSounds.h"

#include "engine/Node.h"
#include "platform/audio/AudioManager.h"

namespace platform {

EventSounds::EventSounds(std::string sound) : sound_(std::move(sound)) {}

EventSounds::EventSounds(const EventSounds& other)
    : engine::Component(other), sound_(other.sound_), silent_(other.silent_) {}

void EventSounds::SetSilent(bool silent) {
    silent_ = silent;
    if (silent_) StopSounding();
}

void EventSounds::Update() {
    if (sounding_ || silent_ || sound_.empty()) return;
    // Set whatever PlaySound does, so the sound is requested once and not every frame until
    // StopSounding clears the flag.
    sounding_ = true;
    AudioManager::Current().PlaySound(sound_, 1.0f, GetNode().Path());
}

void EventSounds::OnDisable() { StopSounding(); }

void EventSounds::StopSounding() {
    if (!sounding_) return;
    sounding_ = false;
    AudioManager::Current().StopSound(sound_, GetNode().Path());
}

}  // namespace platform
