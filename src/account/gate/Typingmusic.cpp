/*
 * Plays one fixed sound through the audio manager whenever Typing is called.
 */
#include "account/gate/Typingmusic.h"

#include "platform/audio/AudioManager.h"

namespace vellora {

void Typingmusic::Typing() { platform::AudioManager::Current().PlaySound(TypingSound, 1.0f); }

}  // namespace vellora
