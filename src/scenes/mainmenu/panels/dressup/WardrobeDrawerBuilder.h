#pragma once

namespace engine {
class Node;
}

namespace vellora {

class LMCommonWardrobeData;
class LMDressupManager;
class VLWardrobeDisplayManager;

// The dress-up game's wardrobe drawer, "WardrobeDrawer" over the whole of its parent: the five option buttons
// ("WardrobeOptions/Hairstyle" … "Accessories"), the tabs "PURCHASED", "SHOP" and "NOT AVAILABLE" with the list
// of the chosen one under it, tiles "Item{ID}" under their headers. Clicks wear items through `dressupManager`;
// prices come from `commonWardrobeData`. The drawer opens no option by itself: the caller calls ShowMenu.
class WardrobeDrawerBuilder {
public:
    static VLWardrobeDisplayManager& Build(engine::Node& parent, LMDressupManager& dressupManager,
                                           const LMCommonWardrobeData& commonWardrobeData);
};

}  // namespace vellora
