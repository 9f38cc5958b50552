/*
 * Labels a group of tiles with its sub-category and keeps the header's references pointing at its
 * own parts when it is cloned.
 */
#include "wardrobe/drawer/VLWardrobeSubCategoryPanel.h"

#include "wardrobe/catalogue/VLWardrobeCreator.h"

namespace vellora {

void VLWardrobeSubCategoryPanel::SetText(DressSubCategory subCategory) {
    // Stored even when there is no text to fill.
    SubCategory = subCategory;
    if (engine::Text* text = HeaderText.Get()) text->SetText(VLWardrobeCreator::DressSubCategoryName(subCategory));
}

void VLWardrobeSubCategoryPanel::OnInstantiated(const engine::CloneMap& map) {
    HeaderText = map.Remap(HeaderText);
    ItemHolder = map.Remap(ItemHolder);
}

}  // namespace vellora
