#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/socialservice/SocialTypes.h"

namespace vellora {

// A friend the player can tag: the friend's name and profile icon, and a button that tags.
class TagListUserProfileController : public engine::Component {
public:
    engine::Ref<engine::Text> username;
    engine::Ref<engine::Image> userAvatar;
    // The profile icons by number, as art files; number 0 is the fallback.
    std::vector<std::string> avatarSprite;
    engine::Ref<engine::Button> profileButton;
    std::function<void()> ClickAction;
    bool DestroyObject = false;

    // Shows `user`; the button runs `onClickAction`, then destroys the chip when `destroyObjectOnClick`.
    void Init(const platform::SocialUser& user, std::function<void()> onClickAction, bool destroyObjectOnClick);
    void ProfileClicked();

    // The icon number of a user's "avatar" property among `count` icons: the number it holds when that is an
    // icon, 0 for a number that is none, 1 when the property is absent or no number.
    static std::size_t AvatarIndex(const platform::SocialProperties& properties, std::size_t count);

protected:
    void OnInstantiated(const engine::CloneMap& map) override;
};

}  // namespace vellora
