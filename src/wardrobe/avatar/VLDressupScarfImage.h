#pragma once
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "wardrobe/avatar/VLDressupToggleImage.h"

namespace vellora {

// The scarf's toggling slot, with the hair mask: the part of a scarf drawn over the hair, shown with a scarf
// that has one and hidden with the scarf.
class VLDressupScarfImage : public VLDressupToggleImage {
public:
    engine::Ref<engine::Image> HairMask;

    bool SetImage(const WardrobeItem& item) override;
    void DisableImage() override;

protected:
    void OnInstantiated(const engine::CloneMap& map) override;
};

}  // namespace vellora
