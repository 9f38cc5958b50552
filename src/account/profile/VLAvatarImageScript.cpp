/*
 * Ties one icon number to the menu that gave it and hands the number back on a press, which does
 * nothing while no menu is set.
 */
#include "account/profile/VLAvatarImageScript.h"

#include "account/profile/VLAvatarMenuManager.h"

namespace vellora {

void VLAvatarImageScript::SetImage(const std::string& image, int number, VLAvatarMenuManager& menu) {
    if (avatarImage) avatarImage->SetArtFile(image);
    avatarNumber = number;
    avatarMenu = &menu;
}

void VLAvatarImageScript::ChangeAvatar() {
    if (avatarMenu) avatarMenu->AvatarChanged(avatarNumber);
}

}  // namespace vellora
