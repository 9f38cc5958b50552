/*
 * Reads the stored music switch once, at start, so a later change of the switch does not reach an
 * object that has already started.
 */
#include "shell/sound/GameMusicLoopHandler.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/audio/EventSounds.h"
#include "platform/settings/Settings.h"

namespace vellora {

// A missing key reads as 1 and so counts as on; a value such as 2 is not "off" either.
bool GameMusicLoopHandler::MusicSwitchedOff() { return platform::Settings::Current().GetInt(MusicToggleKey, 1) == 0; }

void GameMusicLoopHandler::Start() {
    auto* sounds = GetNode().GetComponent<platform::EventSounds>();
    if (!sounds) {
        engine::Log::Warning("GameMusicLoopHandler: " + GetNode().Path() + " has no event sounds to switch");
        return;
    }
    switch (platform::Settings::Current().GetInt(MusicToggleKey, 1)) {
        case 1: sounds->SetEnabled(true); break;
        case 0: sounds->SetEnabled(false); break;
        default: break;
    }
}

}  // namespace vellora
