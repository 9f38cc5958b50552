/*
 * Builds the level screen as a hidden page with one manager for the page and one for each of its
 * three cards. The page's manager receives the game data and pointers to the cards, and each
 * card's manager receives the level text and pictures it is to fill. No level or picture is chosen
 * here: the texts and image names are left empty. The page is registered as a view last, when the
 * managers are fully wired.
 */
#include "scenes/mainmenu/LevelsPanelManagerBuilder.h"

#include <string>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "progression/levelcards/LevelsDetailCardManager.h"
#include "progression/levelcards/LevelsPanelManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

// Asks for the current theme at each use instead of keeping a reference in a static.
const Theme& Look() { return Theme::Current(); }

// With the six slots of PictureSlots this makes two full rows.
constexpr int PicturesPerRow = 3;
constexpr float PictureSize = 96.0f;

LevelsDetailCardManager& Card(engine::Node& cards, const std::string& name) {
    engine::Node& card = UiFactory::Card(cards, name);
    auto& manager = card.AddComponent<LevelsDetailCardManager>();
    engine::Text& level = UiFactory::Label(card.AddChild("Level"), "", TextStyle::Heading, Look().card.titleColor);
    level.SetBold(true);
    manager.levelText = &level;
    std::vector<std::string> names;
    // The cells are named Item0 to Item5, and these names are part of the paths the header
    // describes.
    for (int i = 0; i < LevelsPanelManagerBuilder::PictureSlots; ++i) names.push_back("Item" + std::to_string(i));
    for (engine::Node* cell : UiFactory::Grid(card, "Items", names, PicturesPerRow)) {
        UiFactory::Sized(*cell, -1.0f, PictureSize);
        engine::Image& picture = UiFactory::Picture(*cell, "");
        // The pictures are stored in the order the grid returns its cells, so an index in
        // wardrobeImages means a cell position. The list ends up with PictureSlots entries on each
        // card.
        manager.wardrobeImages.push_back(&picture);
    }
    return manager;
}

}  // namespace

LevelsPanelManager& LevelsPanelManagerBuilder::Build(engine::Node& screen, VLNavigationSystem& navigation) {
    UiFactory::PageParts page = UiFactory::Page(screen, LevelsPanelManager::ViewName, "Levels", false);
    // Hidden before the manager is added and its fields are filled, so the half-built page does
    // not show.
    page.node.SetActive(false);
    // It opens over the statistics panel, which stays shown beneath it.
    UiFactory::Box(page.node, Look().panel.background);
    auto& manager = page.node.AddComponent<LevelsPanelManager>();
    manager.genderSpecificData = &GameDataAssets::GenderData();
    manager.playerData = &GameDataAssets::PlayerData();
    // Closing goes through the page's own manager rather than the navigation's way back, as this
    // page lies over another panel instead of replacing it.
    UiFactory::CloseButton(page.header.node).onClick.AddListener(
        engine::Guard(manager, [&manager] { manager.CloseLevelsPanel(); }));
    engine::Node& cards = UiFactory::ScrollingColumn(page.content, "Cards", 760.0f);
    // The three cards are alike; what sets them apart is the manager's field each one is stored in
    // and their order in the column.
    manager.previousLevelCard = &Card(cards, "Previous");
    manager.currentLevelCard = &Card(cards, "Current");
    manager.nextLevelCard = &Card(cards, "Next");
    platform::Views::Current().Register(navigation.Category, LevelsPanelManager::ViewName, page.node);
    return manager;
}

}  // namespace vellora
