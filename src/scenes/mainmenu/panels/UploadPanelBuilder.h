#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class QueueElementManager;
class UploadButtonManager;
class UploadPanelManager;
class VLBottomButtons;
class VLNavigationSystem;

// The upload hub (view "UploadPanel"): a page with the four mini-game buttons ("Games": "Dressup", "Meme",
// "Travel", "Food", each with its four backgrounds, four footers and a countdown) and the four slot tiles of
// the upload queue ("Slots/Slot0" … "Slot3": the state groups "Default", "InQueue", "InProgress", "Ready", the
// buttons "UploadNow" with the skip price, "Collect" and "Play", and the sparkle shown while uploading), with the
// row of the upload board's tiles ("Board") between them. The hub
// manager sits on the page, so it checks the queue each time the hub is shown.
class UploadPanelBuilder {
public:
    // The hub's controls a first play's tutorials point at: the food button (it opens the food game on the
    // tutorial meal), the first tile's Collect and the dress-up button.
    static constexpr const char* HotspotPanel = "UploadPanel";
    static constexpr int FoodHotspot = 0;
    static constexpr int CollectHotspot = 1;
    static constexpr int DressupHotspot = 2;

    // The games' music, looping sound groups at the music level.
    static constexpr const char* FoodMusic = "FoodGameMusic";
    static constexpr const char* MemeMusic = "MemeGameMusic";
    static constexpr const char* TravelMusic = "TravelGameMusic";

    static UploadPanelManager& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
    // The dress-up button starts the dress-up game through the bottom bar's dress-up start, once it is built.
    static void Connect(UploadPanelManager& hub, VLBottomButtons& dressup);
    // Each game's music on a node "Music" of the game's first panel (the food game, the meme topics, the travel
    // map), off until the hub opens that game, and still while its panel is away; the music switch, read as
    // the panel first shows, keeps it off.
    static void BuildMusic(UploadPanelManager& hub, engine::Node& foodPanel, engine::Node& memePanel,
                           engine::Node& travelPanel);

private:
    static UploadButtonManager& BuildGameButton(engine::Node& games, const std::string& name, const std::string& label,
                                                const std::string& icon);
    static QueueElementManager& BuildTile(engine::Node& slots, int slot);
    static void RegisterHotspots(engine::Node& screen, UploadPanelManager& hub, QueueElementManager& firstTile);
};

}  // namespace vellora
