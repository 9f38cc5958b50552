#pragma once
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "wardrobe/avatar/IDressupImage.h"

namespace vellora {

// The plain slot: wearing always shows the item; bringing back the last item shows it again.
class VLDressupImage : public IDressupImage {
public:
    engine::Ref<engine::Image> Image;

    bool SetImage(const WardrobeItem& item) override;
    void DisableImage() override;
    // Shows the last item again; a slot that has shown none stays empty.
    void SetLastActive() override;
    std::int32_t GetID() const override { return _id; }

protected:
    // Shows `item` and records it as the last worn.
    void Wear(const WardrobeItem& item);
    void OnInstantiated(const engine::CloneMap& map) override;
};

}  // namespace vellora
