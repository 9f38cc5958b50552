#pragma once
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "wardrobe/avatar/VLDressupToggleImage.h"

namespace vellora {

// A handbag's toggling slot, with two more layers: the back of the bag (behind the body) and its front (over
// the hand), the item's first and second extra sprites. A handbag item short of them is drawn plain, its main
// picture only.
class VLDressupHandbagImage : public VLDressupToggleImage {
public:
    engine::Ref<engine::Image> HandbagFront;
    engine::Ref<engine::Image> HandbagBack;

    bool SetImage(const WardrobeItem& item) override;
    void DisableImage() override;
    // Restores the three pictures and the id, leaving the slot shown or hidden as it was.
    void SetLastActive() override;
    void ForgetLastActive() override;

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    Picture lastBack_;
    Picture lastFront_;
};

}  // namespace vellora
