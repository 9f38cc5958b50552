/*
 * Carries the effect of one worn or removed item over to the other slots of the same body. Slots
 * are changed only through AvatarSlots::Off and Back, so a type the body lacks is passed over. The
 * female rules depend on the item alone, while the male rules also read and update MaleLayering,
 * so the same struct has to come back with each item of that body. EventOf stands apart: it maps a
 * type to an event and changes nothing.
 */
#include "wardrobe/avatar/DressupSlotRules.h"

namespace vellora {

namespace {

using Type = VLWardrobeEnums::ImageType;

// An ID of -1 marks a slot that holds no item; a missing slot counts as empty too.
bool Holds(const AvatarSlots& slots, Type type) {
    const IDressupImage* slot = slots[type];
    return slot && slot->GetID() != -1;
}

}  // namespace

EVENTS DressupSlotRules::EventOf(VLPlayerData::Gender gender, ImageType type) {
    const bool female = gender == VLPlayerData::Gender::Female;
    switch (type) {
        case Type::FullDress: return female ? EVENTS::ON_TOP_SELECTED : EVENTS::NONE;
        case Type::Top: return EVENTS::ON_TOP_SELECTED;
        case Type::TopInner: return female ? EVENTS::NONE : EVENTS::ON_TOP_SELECTED;
        case Type::Bottom: return EVENTS::ON_BOTTOM_SELECTED;
        case Type::Leggings: return female ? EVENTS::ON_BOTTOM_SELECTED : EVENTS::NONE;
        case Type::Shoes: return EVENTS::ON_SHOES_SELECTED;
        default: return EVENTS::NONE;
    }
}

void DressupSlotRules::Female(const AvatarSlots& slots, const WardrobeItem& item, bool shown) {
    if (!shown) {
        // Only a full dress has an effect when taken off: the tops and bottoms it replaced return.
        // The belt it also hid is not among them.
        if (item.Type == Type::FullDress) slots.Back({Type::Bottom, Type::BottomInner, Type::Top, Type::TopInner});
        return;
    }
    switch (item.Type) {
        case Type::FullDress:
            slots.Off({Type::Bottom, Type::Belt, Type::Top, Type::TopInner, Type::BottomInner});
            break;
        case Type::Top:
            slots.Off({Type::FullDress});
            // Brings back what a full dress may have hidden. The top itself is left out, since it
            // has just been worn and its last item must not be asked for again.
            slots.Back({Type::Bottom, Type::TopInner, Type::BottomInner});
            break;
        case Type::Bottom:
            slots.Off({Type::FullDress});
            slots.Back({Type::BottomInner, Type::Top, Type::TopInner});
            break;
        case Type::Belt:
            slots.Off({Type::FullDress});
            slots.Back({Type::BottomInner, Type::Top, Type::Bottom, Type::TopInner});
            break;
        // The purse and the two handbags exclude one another, so each case turns off the other
        // two.
        case Type::Purse: slots.Off({Type::HandBag1, Type::HandBag2}); break;
        case Type::HandBag1: slots.Off({Type::Purse, Type::HandBag2}); break;
        case Type::HandBag2: slots.Off({Type::Purse, Type::HandBag1}); break;
        default: break;
    }
}

void DressupSlotRules::Male(const AvatarSlots& slots, MaleLayering& layering, const WardrobeItem& item, bool shown) {
    switch (item.Type) {
        case Type::Top:
            if (!shown) {
                layering.wearTieTop = false;
                layering.wearBoeTieTop = false;
                // With no top worn, nothing stands against an inner shirt, so the next one does
                // not turn the top slot off.
                layering.shirtHaveInner = true;
                return;
            }
            // This has to come before the inner shirt check below: restoring TopInner after it
            // would bring back a shirt the new top does not allow.
            slots.Back({Type::Bottom, Type::TopInner, Type::BottomInner});
            layering.shirtHaveInner = item.ShirtHaveInner;
            layering.wearTieTop = item.WearTie;
            layering.wearBoeTieTop = item.WearBoeTie;
            if (!layering.shirtHaveInner) {
                // The inner shirt goes, and with it what it allowed.
                slots.Off({Type::TopInner});
                layering.wearTieTopInner = false;
                layering.wearBoeTieTopInner = false;
            }
            // Runs last because it judges by the final flags. If an inner shirt allowed the tie
            // and the new top allows neither tie nor inner shirt, all tie flags are false by now
            // and the tie goes.
            CheckTies(slots, layering);
            return;
        case Type::TopInner:
            if (!shown) {
                layering.wearTieTopInner = false;
                layering.wearBoeTieTopInner = false;
                return;
            }
            layering.wearTieTopInner = item.WearTie;
            layering.wearBoeTieTopInner = item.WearBoeTie;
            if (!layering.shirtHaveInner) {
                // The top goes, and with it what it allowed, as when it is taken off: a tie must not stay on
                // over an inner shirt that does not allow one.
                slots.Off({Type::Top});
                layering.wearTieTop = false;
                layering.wearBoeTieTop = false;
                layering.shirtHaveInner = true;
            }
            CheckTies(slots, layering);
            return;
        case Type::Bottom:
            if (shown) slots.Back({Type::BottomInner, Type::TopInner});
            return;
        case Type::Belt:
            if (shown) slots.Back({Type::BottomInner, Type::Bottom, Type::TopInner});
            return;
        case Type::Hat:
            // Hat and turban exclude each other, but taking one off does not bring the other back.
            if (shown) slots.Off({Type::Turban});
            return;
        case Type::Turban:
            if (shown) slots.Off({Type::Hat});
            return;
        case Type::BoeTie:
            // The whole "or" is the condition. If either layer allows a bow tie, the tie makes way
            // for it; if neither does, the bow tie itself is turned off again. The tie case below
            // mirrors this.
            slots.Off({layering.wearBoeTieTop || layering.wearBoeTieTopInner ? Type::Tie : Type::BoeTie});
            return;
        case Type::Tie:
            slots.Off({layering.wearTieTop || layering.wearTieTopInner ? Type::BoeTie : Type::Tie});
            return;
        default: return;
    }
}

void DressupSlotRules::CheckTies(const AvatarSlots& slots, const MaleLayering& layering) {
    // One permission is enough: a top that allows no tie still leaves it on when the inner shirt's
    // flag is true. Each kind of tie is judged by its own pair of flags.
    if (Holds(slots, Type::Tie) && !layering.wearTieTop && !layering.wearTieTopInner) slots.Off({Type::Tie});
    if (Holds(slots, Type::BoeTie) && !layering.wearBoeTieTop && !layering.wearBoeTieTopInner) {
        slots.Off({Type::BoeTie});
    }
}

}  // namespace vellora
