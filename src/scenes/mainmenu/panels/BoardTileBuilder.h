#pragma once

namespace engine {
class Node;
}

namespace vellora {

class VLGalleryImageManager;

// One card of the upload board (a tile of the hub's "Board" row): its gradient background, a countdown bar
// ("Countdown": text, likes bar, gold bar), a progress bar with an icon ("Progress"), a text with an icon
// ("Info"), the stored post's picture ("Picture", with the boost badge) and a tap on the whole card. It is made
// hidden; the board's first Init shows it.
class BoardTileBuilder {
public:
    // The quest tile's picture: the food game's thumbnail.
    static constexpr const char* FoodThumbnailSprite = "FoodThumbnail";

    static VLGalleryImageManager& Build(engine::Node& parent);
};

}  // namespace vellora
