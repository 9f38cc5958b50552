/*
 * Builds the upload hub: a row of four game buttons, an empty board row and a tile for each slot
 * of the post queue. Build makes the UploadPanelManager first, then the buttons, then the tiles,
 * because the tiles and the tutorial hotspots point at buttons that must exist by then. Hub,
 * buttons and tiles all share the one PostQueueManager instance. Connect and BuildMusic finish the
 * hub afterwards, with the dress-up button's action and the music of the three game panels.
 */
#include "scenes/mainmenu/panels/UploadPanelBuilder.h"

#include <array>
#include <vector>

#include "core/time/DisplayTime.h"
#include "core/save/VLPlayerData.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/layout/LayoutElement.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/food/FoodGameManager.h"
#include "platform/audio/EventSounds.h"
#include "platform/views/View.h"
#include "platform/views/Views.h"
#include "posting/hub/QueueElementManager.h"
#include "posting/hub/UploadButtonManager.h"
#include "posting/hub/UploadPanelManager.h"
#include "posting/hub/UploadTutorials.h"
#include "posting/queue/PostQueueManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/TutorialOverlayBuilder.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/BarViewsBuilder.h"
#include "shell/bars/VLBottomButtons.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/sound/GameMusicLoopHandler.h"
#include "shell/tutorial/TutorialEventHandler.h"

namespace vellora {

namespace {

using ButtonState = UploadButtonManager::UPLOAD_BUTTON_STATE;

constexpr float GameButtonHeight = 150.0f;
constexpr float TileHeight = 100.0f;
constexpr float BoardHeight = 104.0f;
// Shared by the game buttons' icons and the queue tiles, where it is also the height of the states
// area; changing it resizes both.
constexpr float TileIconSize = 72.0f;
constexpr float ActionWidth = 150.0f;
constexpr float SparkleSize = 36.0f;

const Theme& Look() { return Theme::Current(); }
// The name has to be one of the theme's palette entries.
engine::Color Colour(const char* name) { return Look().palette.at(name); }

// A picture of the card art in `fill` over the whole of `parent`, taking no taps.
engine::Node& Backdrop(engine::Node& parent, const std::string& name, const char* fill, const char* shade) {
    engine::Node& node = UiFactory::Fill(parent, name);
    // One card sprite serves all the backdrops; only the colours of its "fill" and "shade" parts
    // differ.
    UiFactory::Picture(node, Look().card.sprite).SetSlotColors({{"fill", Colour(fill)}, {"shade", Colour(shade)}});
    // Outside the parent's layout, the backdrop keeps covering the parent instead of taking a row
    // of its column.
    node.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    return node;
}

// A state group of a tile: over the tile's middle, a row of its parts, opaque or clear as the slot says.
engine::Node& StateGroup(engine::Node& states, const std::string& name) {
    engine::Node& group = UiFactory::Fill(states, name);
    // A tile's groups lie on top of one another, so each starts clear. They are hidden by opacity
    // and not switched off, so showing one means raising its alpha.
    group.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    UiFactory::Row(group, Look().spacing.small).SetChildAlignment(engine::Alignment::MiddleLeft);
    return group;
}

engine::Text& Caption(engine::Node& parent, const std::string& name, const std::string& text) {
    return UiFactory::Label(parent.AddChild(name), text, TextStyle::Body, Look().card.titleColor,
                            engine::TextAlignment::MiddleLeft);
}

}  // namespace

UploadPanelManager& UploadPanelBuilder::Build(engine::Node& screen, const std::string& name,
                                              VLNavigationSystem& navigation) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, "Upload", false);
    // The notifications and the friends list stay in reach while the hub covers the home panel.
    BarViewsBuilder::BuildSocialCorner(page.header.node, navigation);
    // The hub, its buttons and its tiles keep this address, so they all see the same queue.
    PostQueueManager& queue = PostQueueManager::Instance();

    auto& hub = page.node.AddComponent<UploadPanelManager>();
    hub.queue = &queue;
    hub.navigation = &navigation;
    hub.playerData = &GameDataAssets::PlayerData();
    const UploadTutorials& tutorials = GameDataAssets::HubTutorials();
    hub.foodTutorial = tutorials.foodTutorial;
    hub.uploadFlowTutorial = tutorials.uploadFlowTutorial;
    hub.uploadPanelDressupTutorial = tutorials.uploadPanelDressupTutorial;
    hub.tutorialCompleteTutorial = tutorials.tutorialCompleteTutorial;
    hub.uploadPanelTravelTutorial = GameDataAssets::Travel().hubTutorial;

    engine::Node& games = page.content.AddChild("Games");
    // Each button also gets a flexible width of 1, so the four share the row evenly.
    UiFactory::Row(games, Look().spacing.medium).SetChildForceExpandWidth(true);
    UiFactory::Sized(games, -1.0f, GameButtonHeight);
    struct Game {
        const char* node;
        const char* label;
        const char* icon;
    };
    // In the order of the post kinds' buttons: dress-up, meme, travel, food.
    static constexpr std::array<Game, 4> kinds{{{"Dressup", "Dress Up", "QueuePopupDressup"},
                                                 {"Meme", "Meme", "QueuePopupMeme"},
                                                 {"Travel", "Travel", "QueuePopupTravel"},
                                                 {"Food", "Food", "QueuePopupFood"}}};
    // This order fixes the indexes used below, in Connect and in RegisterHotspots: 0 dress-up, 1
    // meme, 2 travel, 3 food. Moving an entry without changing those numbers would give a button
    // another game's action.
    for (const Game& game : kinds) {
        UploadButtonManager& button = BuildGameButton(games, game.node, game.label, game.icon);
        button.queue = &queue;
        hub.uploadButtons.push_back(&button);
    }
    // Until the upload boards give the buttons their looks and actions, each plays its game (the dress-up
    // button once connected).
    hub.uploadButtons[1]->SetButton(ButtonState::READY_TO_PLAY, engine::Guard(hub, [&hub] { hub.UploadMeme(); }), 0, 0);
    hub.uploadButtons[2]->SetButton(ButtonState::READY_TO_PLAY, engine::Guard(hub, [&hub] { hub.UploadTravel(); }), 0, 0);
    hub.uploadButtons[3]->SetButton(ButtonState::READY_TO_PLAY, engine::Guard(hub, [&hub] { hub.UploadFood(); }), 0, 0);

    // The board's tiles (the weekly premium reward's slots), in a row the upload boards fill.
    engine::Node& board = page.content.AddChild("Board");
    UiFactory::Row(board, Look().spacing.small).SetChildAlignment(engine::Alignment::MiddleCenter);
    UiFactory::Sized(board, -1.0f, BoardHeight);

    engine::Node& slots = page.content.AddChild("Slots");
    UiFactory::Column(slots, Look().spacing.small);
    std::vector<QueueElementManager*> tiles;
    // Needs the game buttons built above, since each tile takes the food button, index 3, as its
    // game button. Tile and queue slot share their number, so "Slot1" shows the queue's slot 1.
    for (int slot = 0; slot < PostQueueManager::SlotCount; ++slot) {
        QueueElementManager& tile = BuildTile(slots, slot);
        tile.queue = &queue;
        // The tile keeps a pointer into the queue, not a copy of the post, so later changes to
        // that slot are seen by the tile.
        tile.queuedPost = &queue.Slot(slot);
        // A free tile starts the game a new player begins with.
        tile.miniGameButtons = {hub.uploadButtons[3]->actionButton};
        tiles.push_back(&tile);
    }
    // Needs at least one tile, as front() on an empty list is undefined; the collect hotspot is
    // tied to the first tile alone.
    RegisterHotspots(screen, hub, *tiles.front());
    return hub;
}

void UploadPanelBuilder::RegisterHotspots(engine::Node& screen, UploadPanelManager& hub,
                                          QueueElementManager& firstTile) {
    TutorialEventHandler* hotspots = TutorialOverlayBuilder::Hotspots(screen);
    // A screen without a tutorial overlay still gets a working hub, just no hotspots.
    if (!hotspots) return;
    // The food hotspot runs code of its own instead of pointing at a button, because it must start
    // the tutorial's meal as well as open the game.
    hotspots->sceneHotspotIdEvent[HotspotPanel][FoodHotspot].AddListener(engine::Guard(hub, [&hub] {
        hub.UploadFood();
        // Checked at the tap, since the hub's navigation is a plain pointer; without it the game
        // is still asked for, but no tutorial meal starts.
        if (!hub.navigation) return;
        const VLNavigationSystem& navigation = *hub.navigation;
        // The panel's name is looked up by its number in the PanelType enum, so the hotspot
        // follows the navigation's own table instead of repeating a name.
        const auto& panel = navigation.PanelName[static_cast<int>(VLNavigationSystem::PanelType::FoodGamePanel)];
        platform::View* food = platform::Views::Current().Find(navigation.Category, panel);
        // A view that is not found, or one without a FoodGameManager, ends the step quietly;
        // UploadFood has run by then either way.
        if (auto* game = food ? food->GetNode().GetComponent<FoodGameManager>() : nullptr) game->StartTutorialMeal();
    }));
    // Copies the pointers as they stand now, so the first tile and the dress-up button have to be
    // complete before this runs.
    hotspots->sceneHotspotIdButton[HotspotPanel][CollectHotspot] = firstTile.uploadReadyButton;
    hotspots->sceneHotspotIdButton[HotspotPanel][DressupHotspot] = hub.uploadButtons[0]->actionButton;
}

// Gives each game's panel its own "Music" node and the hub a pointer to the sound on it. The
// panels come from the caller, so this can run only once all three are built. Dress-up has no
// music here.
void UploadPanelBuilder::BuildMusic(UploadPanelManager& hub, engine::Node& foodPanel, engine::Node& memePanel,
                                    engine::Node& travelPanel) {
    const auto music = [](engine::Node& panel, const char* sound) {
        engine::Node& node = panel.AddChild("Music");
        // Heard, not seen: it takes no room in the panel's layout.
        node.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
        auto& sounds = node.AddComponent<platform::EventSounds>(sound);
        // Only the sound component starts disabled; its node stays active, and the hub holds the
        // pointer through which it can be enabled.
        sounds.SetEnabled(false);
        node.AddComponent<GameMusicLoopHandler>();
        return &sounds;
    };
    hub.foodMusic = music(foodPanel, FoodMusic);
    hub.memeMusic = music(memePanel, MemeMusic);
    hub.travelMusic = music(travelPanel, TravelMusic);
}

// Gives button 0 the look and action that Build leaves out, as the dress-up game is started by
// VLBottomButtons. Call it after Build, which creates the button; the guard is tied to `dressup`,
// the object the listener uses.
void UploadPanelBuilder::Connect(UploadPanelManager& hub, VLBottomButtons& dressup) {
    hub.uploadButtons[0]->SetButton(ButtonState::READY_TO_PLAY,
                                    engine::Guard(dressup, [&dressup] { dressup.StartDressup(); }), 0, 0);
}

// Makes one game button with the parts for all its states: four backdrops, an icon and label, four
// footers and a countdown. It sets no state itself; Build and Connect do that through SetButton.
UploadButtonManager& UploadPanelBuilder::BuildGameButton(engine::Node& games, const std::string& name,
                                                         const std::string& label, const std::string& icon) {
    engine::Node& node = games.AddChild(name);
    UiFactory::Flexible(node, 1.0f, -1.0f);
    UiFactory::HitArea(node);
    auto& button = node.AddComponent<UploadButtonManager>();
    button.actionButton = &node.AddComponent<engine::Button>();
    // The backdrops come before the icon and texts so that they lie behind them, and being outside
    // the layout they take no space in the column added below.
    button.readyToPlayBG = &Backdrop(node, "ReadyToPlayBG", "surface", "surfaceShade");
    button.uploadingBG = &Backdrop(node, "UploadingBG", "info", "infoDark");
    button.UploadedBG = &Backdrop(node, "UploadedBG", "success", "successDark");
    button.unavailableBG = &Backdrop(node, "UnavailableBG", "disabled", "disabledDark");

    UiFactory::Column(node, 0.0f, engine::Padding::All(Look().spacing.small))
        .SetChildAlignment(engine::Alignment::MiddleCenter);
    UiFactory::Icon(node, "Icon", icon, TileIconSize);
    UiFactory::Label(node.AddChild("Label"), label, TextStyle::Body, Look().card.titleColor).SetBold(true);
    // Adds a small text as the column's next row and returns its node, not the text, so that a
    // footer can be shown or hidden whole.
    const auto footer = [&node](const char* footerName, const char* text) {
        engine::Node& part = node.AddChild(footerName);
        UiFactory::Label(part, text, TextStyle::Caption, Look().card.textColor);
        return &part;
    };
    button.readyToPlayFooter = footer("ReadyToPlayFooter", "Play");
    button.uploadingFooter = footer("UploadingFooter", "Uploading");
    button.uploadedFooter = footer("UploadedFooter", "Ready");
    button.watingFooter = footer("WaitingFooter", "No free slot");
    engine::Node& countdown = node.AddChild("Countdown");
    engine::Text& time = UiFactory::Label(countdown, "", TextStyle::Caption, Look().card.textColor);
    auto& display = countdown.AddComponent<DisplayTime>();
    display.oneLineTime = true;
    // The display gets a single text because the time is written on one line.
    display.timeText = {&time};
    button.timeCounter = &display;
    return button;
}

// Makes the tile of one queue slot: on the left the stacked state groups, then a sparkle, then the
// stacked action buttons. The manager gets a pointer to each part it has to switch; its queue and
// post are set by the caller.
QueueElementManager& UploadPanelBuilder::BuildTile(engine::Node& slots, int slot) {
    engine::Node& node = slots.AddChild("Slot" + std::to_string(slot));
    UiFactory::Sized(node, -1.0f, TileHeight);
    UiFactory::Picture(node, Look().card.sprite);
    UiFactory::Row(node, Look().spacing.medium, engine::Padding::All(Look().card.padding))
        .SetChildAlignment(engine::Alignment::MiddleLeft);
    auto& tile = node.AddComponent<QueueElementManager>();
    // Each game has two sprites, a "QueuePopup" one and a "HubReady" one for a finished upload.
    // The "QueuePopup" names are those of the game buttons' icons in Build, so a renamed sprite
    // has to change in both places.
    tile.dressupGameSprite = "QueuePopupDressup";
    tile.memeGameSprite = "QueuePopupMeme";
    tile.travelGameSprite = "QueuePopupTravel";
    tile.foodGameSprite = "QueuePopupFood";
    tile.dressupUploadReadySprite = "HubReadyDressup";
    tile.memeUploadReadySprite = "HubReadyMeme";
    tile.travelUploadReadySprite = "HubReadyTravel";
    tile.foodUploadReadySprite = "HubReadyFood";

    engine::Node& states = node.AddChild("States");
    UiFactory::Flexible(states, 1.0f, -1.0f);
    // The groups are stretched over this node and give it no height of their own, so it is set to
    // that of the icons, 72.
    UiFactory::Sized(states, -1.0f, TileIconSize);

    engine::Node& free = StateGroup(states, "Default");
    Caption(free, "Label", "Free upload slot");
    tile.defaultState = free.GetComponent<engine::CanvasGroup>();

    engine::Node& queued = StateGroup(states, "InQueue");
    // The list is filled in order: entry 0 is the icon of the waiting state, entry 1 that of the
    // uploading state.
    tile.miniGameImages.push_back(&UiFactory::Icon(queued, "Game", "", TileIconSize));
    Caption(queued, "Label", "Waiting in line");
    tile.inQueueState = queued.GetComponent<engine::CanvasGroup>();

    engine::Node& uploading = StateGroup(states, "InProgress");
    tile.miniGameImages.push_back(&UiFactory::Icon(uploading, "Game", "", TileIconSize));
    // Starts empty, as the time left is known only once a post is uploading.
    tile.timeText = &Caption(uploading, "Time", "");
    tile.inProgressState = uploading.GetComponent<engine::CanvasGroup>();

    engine::Node& ready = StateGroup(states, "Ready");
    // Kept apart from miniGameImages, so the finished picture can differ from the game's icon.
    tile.uploadedImage = &UiFactory::Icon(ready, "Picture", "", TileIconSize);
    Caption(ready, "Label", "Ready to collect!");
    tile.readyState = ready.GetComponent<engine::CanvasGroup>();

    // A child of the tile and not of a state group, so no group's alpha fades it.
    engine::Image& sparkle = UiFactory::Icon(node, "Particle", "HubSparkle", SparkleSize);
    tile.particleElement = &sparkle.GetNode();

    engine::Node& actions = node.AddChild("Actions");
    // The three buttons fill this one area, so its size is theirs; the height is the primary
    // style's, for the secondary buttons too.
    UiFactory::Sized(actions, ActionWidth, Look().ButtonStyle(ButtonKind::Primary).height);
    const auto action = [&actions, &tile](const char* name, ButtonKind kind, const char* label, const char* icon) {
        engine::Node& holder = UiFactory::Fill(actions, name);
        engine::Button& button = UiFactory::Button(holder, kind, label, icon);
        // All three buttons call the same method without saying which was tapped, so the meaning
        // of a tap has to come from the tile's state.
        button.onClick.AddListener(engine::Guard(tile, [&tile] { tile.SelfButtonClicked(); }));
        // Buttons sharing one area must not show together, so each starts hidden; a new tile has
        // no button until one is switched on.
        holder.SetActive(false);
        return &button;
    };
    tile.uploadNowButton = action("UploadNow", ButtonKind::Primary, "", "IconMoney");
    // The button's own label doubles as the skip cost, which is why it is made with an empty text;
    // the child "Label" must exist, as the lookup is unchecked.
    tile.uploadSkipCostText = tile.uploadNowButton->GetNode().Find("Label")->GetComponent<engine::Text>();
    tile.uploadReadyButton = action("Collect", ButtonKind::Secondary, "Collect", "");
    tile.defaultButton = action("Play", ButtonKind::Secondary, "Play", "");
    return tile;
}

}  // namespace vellora
