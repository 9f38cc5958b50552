#pragma once
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "wardrobe/catalogue/VLWardrobeData.h"

namespace vellora {

// One header of the wardrobe drawer: the sub-category's name above a grid of its tiles.
class VLWardrobeSubCategoryPanel : public engine::Component {
public:
    using DressSubCategory = VLWardrobeData::DressSubCategory;

    engine::Ref<engine::Text> HeaderText;
    // The parent of the header's tiles (a grid).
    engine::Ref<engine::Node> ItemHolder;
    DressSubCategory SubCategory = DressSubCategory::FullDress;

    // Heads the tiles of `subCategory` from now on, under its name.
    void SetText(DressSubCategory subCategory);

protected:
    void OnInstantiated(const engine::CloneMap& map) override;
};

}  // namespace vellora
