#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

namespace vellora {

class VLAvatarMenuManager;

// One tile of the icon picker.
class VLAvatarImageScript : public engine::Component {
public:
    engine::Ref<engine::Image> avatarImage;
    engine::Ref<VLAvatarMenuManager> avatarMenu;
    int avatarNumber = 0;

    void SetImage(const std::string& image, int number, VLAvatarMenuManager& menu);
    // The tile's press.
    void ChangeAvatar();
};

}  // namespace vellora
