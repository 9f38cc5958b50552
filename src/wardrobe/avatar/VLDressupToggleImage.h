#pragma once
#include "wardrobe/avatar/VLDressupImage.h"

namespace vellora {

// A toggling slot: wearing the item it shows takes it off. Bringing back the last item restores its picture and
// id but leaves the slot shown or hidden as it was; a hidden slot holds no item, whatever it remembers.
class VLDressupToggleImage : public VLDressupImage {
public:
    bool SetImage(const WardrobeItem& item) override;
    void SetLastActive() override;
    std::int32_t GetID() const override { return Shown(Image) ? _id : None; }

protected:
    // Whether wearing `item` takes it off: the slot shows that very item.
    bool Wears(const WardrobeItem& item) const { return Shown(Image) && _id == item.ID; }
};

}  // namespace vellora
