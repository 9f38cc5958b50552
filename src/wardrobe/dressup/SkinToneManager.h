#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "wardrobe/avatar/VLAvatarDressupManager.h"

namespace vellora {

// The dress-up game's skin-tone buttons: the chosen tone colours the avatar and only its button shows as chosen.
// The tone is not stored; the game takes it with the outfit.
class SkinToneManager : public engine::Component {
public:
    engine::Ref<VLAvatarDressupManager> avatar;
    // One per tone, in tone order.
    std::vector<engine::Ref<engine::Node>> selectionIndicator;

    // std::out_of_range for a tone the player's gender lacks.
    void ChangeColor(int newColorInt);

protected:
    // The avatar is first shown in the tone it has.
    void Start() override;
    void OnInstantiated(const engine::CloneMap& map) override;
};

}  // namespace vellora
