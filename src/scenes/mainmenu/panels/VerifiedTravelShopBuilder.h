#pragma once

namespace engine {
class Node;
}

namespace vellora {

class VerifiedTravelShop;
class VLNavigationSystem;

// The shop's verified section, added to the shop's scrolled column: the title "VerifiedTitle" and the cards
// "Verified1" … "Verified4" (one to four verified comments), each a button whose "Price" shows its price.
// VerifiedTravelShop goes on `page`.
class VerifiedTravelShopBuilder {
public:
    // `sectionY` is where the section starts in the scrolled column.
    static VerifiedTravelShop& Build(engine::Node& page, engine::Node& sections, VLNavigationSystem& navigation,
                                     float sectionY);
    // Opens the travel map as the upload hub's travel button does; a verified upload, bought or earned, goes on
    // there.
    static void OpenTravelMap(VLNavigationSystem& navigation);
};

}  // namespace vellora
