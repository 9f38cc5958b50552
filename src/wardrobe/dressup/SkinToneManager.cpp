/*
 * Applies a chosen skin tone to the avatar and marks its button, starting from the avatar's own
 * tone.
 */
#include "wardrobe/dressup/SkinToneManager.h"

#include <stdexcept>

namespace vellora {

void SkinToneManager::ChangeColor(int newColorInt) {
    if (!avatar) throw std::logic_error("SkinToneManager has no avatar");
    // The avatar comes first: if it refuses the tone by throwing, the indicators keep their state.
    avatar->SetSkinColor(newColorInt);
    for (std::size_t i = 0; i < selectionIndicator.size(); ++i) {
        if (selectionIndicator[i]) selectionIndicator[i]->SetActive(static_cast<int>(i) == newColorInt);
    }
}

void SkinToneManager::Start() {
    if (avatar) ChangeColor(avatar->SkinToneInt);
}

void SkinToneManager::OnInstantiated(const engine::CloneMap& map) {
    avatar = map.Remap(avatar);
    for (auto& indicator : selectionIndicator) indicator = map.Remap(indicator);
}

}  // namespace vellora
