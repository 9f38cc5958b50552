#pragma once
#include "core/events/EVENTS.h"
#include "core/save/VLPlayerData.h"
#include "wardrobe/avatar/AvatarSlots.h"
#include "wardrobe/catalogue/WardrobeItem.h"

namespace vellora {

// What wearing an item does to the other slots of its body: the rules by which items exclude or bring back
// one another. The female rules keep a full dress apart from tops, bottoms and belts, and a purse apart from the
// handbags; the male rules keep the inner shirt and the ties to tops that allow them.
class DressupSlotRules {
public:
    using ImageType = VLWardrobeEnums::ImageType;

    // What the male body's worn tops allow, kept between items.
    struct MaleLayering {
        bool shirtHaveInner = false;
        bool wearTieTop = false;
        bool wearBoeTieTop = false;
        bool wearTieTopInner = false;
        bool wearBoeTieTopInner = false;
    };

    // The event wearing (or taking off) an item of `type` announces on `gender`'s body; NONE for none.
    static EVENTS EventOf(VLPlayerData::Gender gender, ImageType type);

    // Applies the rules after `item` was worn (`shown`) or taken off.
    static void Female(const AvatarSlots& slots, const WardrobeItem& item, bool shown);
    static void Male(const AvatarSlots& slots, MaleLayering& layering, const WardrobeItem& item, bool shown);

private:
    // A tie (bow tie) stays on only while a worn top or inner shirt allows it.
    static void CheckTies(const AvatarSlots& slots, const MaleLayering& layering);
};

}  // namespace vellora
