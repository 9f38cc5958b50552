#pragma once
#include <cstdint>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"

namespace vellora {

// What the posting pipeline asks of the wardrobe's layered avatar (VLAvatarDressupManager): redraw any user's
// dress-up picture from its data, and scale the body of a gender to the avatar's frame. The avatar is the
// component's own node; the wardrobe implements it.
class AvatarDrawer : public engine::Component {
public:
    using Gender = VLPlayerData::Gender;

    // Redraws the avatar for `gender`: blank outfit, the background, every item id other than -1 worn in list
    // order under the slot rules, then the skin tone. The data may come from another player, so the picture is
    // drawn around its faults, logged: an item id outside that gender's catalogue (or of a kind its body has no
    // slot for) is skipped, a background id without a picture shows the blank background and a skin tone the
    // gender lacks tone 0. Only a gender of neither kind is refused, with std::out_of_range before anything
    // changes.
    virtual void SetAvatar(Gender gender, const std::vector<std::int32_t>& itemIDs, std::int32_t backgroundID,
                           std::int32_t skinColor) = 0;
    // Scales and shows the body of `gender` once the avatar's area has a height: a timed routine, so only while
    // the avatar is live.
    virtual void ScaleAvatar(Gender gender) = 0;
    // The same scaling at once, for an avatar that is not live.
    virtual void ScaleAvatarFunc(Gender gender) = 0;
};

}  // namespace vellora
