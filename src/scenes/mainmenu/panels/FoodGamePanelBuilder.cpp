/*
 * Builds the node tree of the food table game and wires it to one FoodGameManager. Build puts the
 * manager on the page first and gives it the food data; four helpers then lay out one screen each,
 * store pointers to its labels, nodes and buttons in the manager, and send clicks back to it or to
 * the carousel. The manager must therefore exist before the screens, and its
 * ClearCacheAndSetupPanel runs only once they have filled it. Connect is a separate step for
 * posting: it shares one FoodGameDataManager between the compose panel and the post queue.
 */
#include "scenes/mainmenu/panels/FoodGamePanelBuilder.h"

#include <array>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/layout/RadialLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/food/EatingAnimationManager.h"
#include "minigames/food/FoodDisplayImageManager.h"
#include "minigames/food/FoodGameDataManager.h"
#include "minigames/food/FoodGameManager.h"
#include "minigames/food/FoodMenuScreen.h"
#include "minigames/food/RadialDataController.h"
#include "minigames/food/RadialItemHandler.h"
#include "posting/capture/PictureClick.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "posting/pictures/PostImageConstructor.h"
#include "posting/queue/PostQueueManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/FoodTableImageBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

constexpr float FoodHeight = 190.0f;
constexpr float CarouselHeight = 180.0f;
constexpr float SlotSize = 84.0f;
constexpr engine::Vector2 RingRadius{150.0f, 40.0f};
constexpr float RingBackScale = 0.6f;
// The ring's front is at its bottom: slot 1 stands there at the start angle the carousel prepares.
constexpr float RingOffset = -90.0f - RadialDataController::PreparedAngle + RadialDataController::SlotAngle;
constexpr float OfferIconSize = 96.0f;
constexpr const char* NextArt = "food/next.svg";
constexpr float TableHeight = 470.0f;
constexpr float EatLength = 0.6f;
// The position in this array is the meal time handed to SelectedTime, so Breakfast is 0 and Supper
// is 5; reordering the names changes which time a button chooses. Each string is both node name
// and label.
constexpr std::array<const char*, 6> MealTimes{"Breakfast", "Brunch", "Lunch", "Linner", "Dinner", "Supper"};
// Indexed by course, so the names must stay in step with the seats placed in BuildTable: course 2
// is Touch_Drink.
constexpr std::array<const char*, 3> Plates{"Touch_Food1", "Touch_Food2", "Touch_Drink"};

const Theme& Look() { return Theme::Current(); }

engine::Text& Heading(engine::Node& parent, const std::string& name, TextStyle style = TextStyle::Heading) {
    return UiFactory::Label(parent.AddChild(name), "", style, Look().card.titleColor);
}

// Gives the four screens the same centred column, taking the spare height of the content. Neither
// this nor its callers hide a screen; the manager holds a pointer to each, so switching between
// them is left to it.
engine::Node& Screen(engine::Node& content, const std::string& name) {
    engine::Node& screen = content.AddChild(name);
    UiFactory::Column(screen, Look().spacing.medium).SetChildAlignment(engine::Alignment::UpperCenter);
    UiFactory::Flexible(screen, -1.0f, 1.0f);
    return screen;
}

// Takes a callable that accepts a FoodGameManager&. The action is copied into the listener, so a
// lambda passed as a temporary stays valid, while the game is held by reference and handed to
// engine::Guard with the listener.
template <class Action>
engine::Button& ButtonOn(engine::Node& parent, const std::string& name, ButtonKind kind, const std::string& label,
                         FoodGameManager& game, Action action) {
    engine::Button& button = UiFactory::Button(parent.AddChild(name), kind, label);
    button.onClick.AddListener(engine::Guard(game, [&game, action] { action(game); }));
    return button;
}

void BuildMealTimes(engine::Node& content, FoodGameManager& game) {
    engine::Node& screen = Screen(content, "MealTimes");
    Heading(screen, "Heading").SetText("When are you eating?");
    auto& menu = screen.AddComponent<FoodMenuScreen>();
    for (std::size_t t = 0; t < MealTimes.size(); ++t) {
        // The listener captures this copy by value because it runs long after the loop has ended:
        // the button for Lunch (t = 2) keeps calling SelectedTime(2).
        const int time = static_cast<int>(t);
        engine::Button& button = ButtonOn(screen, MealTimes[t], ButtonKind::Secondary, MealTimes[t], game,
                                          [time](FoodGameManager& g) { g.SelectedTime(time); });
        menu.Buttons[t] = &button.GetNode();
    }
    game.TimeSelectionPannel = &screen;
}

void BuildOffer(engine::Node& content, FoodGameManager& game) {
    engine::Node& screen = Screen(content, "Offer");
    game.PannelTittle = &Heading(screen, "Heading");
    for (int i = 0; i < 3; ++i) {
        engine::Node& node = screen.AddChild("Foodbtn" + std::to_string(i));
        UiFactory::HitArea(node);
        // The card is added before the icon and the label so that it lies behind them. It ignores
        // the row's layout, or it would become a cell beside them instead of filling the whole
        // button.
        engine::Node& card = UiFactory::Fill(node, "Card");
        UiFactory::Picture(card, Look().card.sprite);
        card.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
        UiFactory::Row(node, Look().spacing.medium, engine::Padding::All(Look().spacing.small))
            .SetChildAlignment(engine::Alignment::MiddleLeft);
        auto& button = node.AddComponent<engine::Button>();
        // Capturing i by value makes each button report its own offer, 0 to 2, the index under
        // which its icon, label and node are stored in the manager.
        button.onClick.AddListener(engine::Guard(game, [&game, i] { game.FoodItemSelected(i); }));
        game.FoodIcons[static_cast<std::size_t>(i)] = &UiFactory::Icon(node, "Icon", "", OfferIconSize);
        game.Foodbtn[static_cast<std::size_t>(i)] = &UiFactory::Label(node.AddChild("Label"), "", TextStyle::Heading,
                                                                      Look().card.titleColor, engine::TextAlignment::MiddleLeft);
        game.FoodButtons[static_cast<std::size_t>(i)] = &node;
    }
    game.FoodSelectionPannel = &screen;
}

RadialDataController& BuildCarousel(engine::Node& screen, FoodGameManager& game) {
    engine::Node& node = screen.AddChild("Carousel");
    UiFactory::Sized(node, -1.0f, CarouselHeight);
    auto& layout = node.AddComponent<engine::RadialLayout>();
    layout.SetRadius(RingRadius);
    // Together with the offset, slot s stands at -90 + SlotAngle * (1 - s) when the start angle is
    // PreparedAngle: slot 1 is exactly at -90, slots 0 and 2 one step to either side. The minus
    // here and the added SlotAngle in RingOffset belong together; changing one alone moves slot 1
    // off the front.
    layout.SetAngleStep(-RadialDataController::SlotAngle);
    layout.SetOffset(RingOffset);
    layout.SetBackScale(RingBackScale);
    auto& carousel = node.AddComponent<RadialDataController>();
    carousel._radialLayout = &layout;
    for (int s = 0; s < RadialDataController::SlotCount; ++s) {
        engine::Node& slot = node.AddChild("Slot" + std::to_string(s));
        slot.Rect().sizeDelta = {SlotSize, SlotSize};
        UiFactory::HitArea(slot);
        // A slot no option has reached yet shows an empty plate.
        UiFactory::Fill(slot, "Picture").AddComponent<engine::Image>().SetArtFile(FoodGameAssets::PlateArt);
        engine::Node& label = UiFactory::Pinned(slot, "Label", {0.5f, 1.0f}, {SlotSize * 2.0f, 28.0f}, {0.0f, 0.0f});
        UiFactory::Label(label, "", TextStyle::Caption, Look().card.titleColor);
        // Moves both anchors to the middle of the slot's bottom edge, so the label is placed from
        // there and not from the top edge it was pinned to. At twice the slot's width (168 against
        // 84) it has room for longer names.
        label.Rect().anchorMin = label.Rect().anchorMax = {0.5f, 0.0f};
        auto& button = slot.AddComponent<engine::Button>();
        // The slot holds no option yet, so its button starts without reacting to clicks.
        button.SetInteractable(false);
        auto& handler = slot.AddComponent<RadialItemHandler>();
        handler.Manager = &game;
        carousel.Items[static_cast<std::size_t>(s)] = &slot;
    }
    return carousel;
}

void BuildCustomise(engine::Node& content, FoodGameManager& game) {
    engine::Node& screen = Screen(content, "Customise");
    game.FoodName_Customizepannel = &Heading(screen, "FoodName");
    engine::Node& food = screen.AddChild("Food");
    UiFactory::Sized(food, FoodHeight, FoodHeight);
    game.FoodParent = &food;
    game.CurrentTopicname = &Heading(screen, "Topic", TextStyle::Body);
    game.CurrentTopicname->SetBold(true);
    game.topicSelectedIndicator = &Heading(screen, "Counter", TextStyle::Caption);
    RadialDataController& carousel = BuildCarousel(screen, game);
    game.radialController = &carousel;

    engine::Node& scroll = screen.AddChild("Scroll");
    UiFactory::Row(scroll, Look().spacing.medium).SetChildAlignment(engine::Alignment::MiddleCenter);
    engine::Button& previous = UiFactory::RoundButton(scroll.AddChild("Previous"), Look().header.backSprite, "IconBack",
                                                      Look().header.backSize);
    previous.onClick.AddListener(engine::Guard(carousel, [&carousel] { carousel.PreviousClicked(); }));
    engine::Button& next = UiFactory::RoundButton(scroll.AddChild("Next"), Look().header.backSprite, "IconBack",
                                                  Look().header.backSize);
    // RoundButton was given the back icon, so the art of its Icon child is swapped for the forward
    // picture. If there is no such child, the swap is skipped and the click is still connected.
    if (engine::Node* icon = next.GetNode().Find("Icon")) icon->GetComponent<engine::Image>()->SetArtFile(NextArt);
    next.onClick.AddListener(engine::Guard(carousel, [&carousel] { carousel.NextClicked(); }));
    // Next comes first here although Previous was added to the row first: index 0 is the next
    // button, index 1 the previous one.
    carousel.ScrollBtn = {&next.GetNode(), &previous.GetNode()};

    engine::Node& actions = screen.AddChild("Actions");
    UiFactory::Row(actions, Look().spacing.medium).SetChildAlignment(engine::Alignment::MiddleCenter);
    game.RemoveAllBtn = &ButtonOn(actions, "RemoveAllBtn", ButtonKind::Danger, "Remove All", game,
                                  [](FoodGameManager& g) { g.RemoveAllPress(); }).GetNode();
    game.addButton = &ButtonOn(actions, "addButton", ButtonKind::Secondary, "Add", game,
                               [](FoodGameManager& g) { g.AddBtnPress(); });
    game.ContinueBtn = &ButtonOn(screen, "ContinueBtn", ButtonKind::Primary, "Continue", game,
                                 [](FoodGameManager& g) { g.PressContinue(); });
    game.Customizepannel = &screen;
}

// A plate of the table: its mat (the seat's first child), the plate that is eaten (its picture, then the place
// the built food moves to) and the touch area over them.
void BuildSeat(engine::Node& table, std::size_t course, engine::Vector2 anchor, FoodGameManager& game) {
    constexpr float SeatSize = 180.0f;
    engine::Node& seat = UiFactory::Pinned(table, "Seat" + std::to_string(course), anchor, {SeatSize, SeatSize});
    seat.Rect().anchorMin = seat.Rect().anchorMax = anchor;
    UiFactory::Fill(seat, "Cover").AddComponent<engine::Image>().SetArtFile(FoodGameAssets::CoverArt);
    // The plate's picture and the food's place both lie under this node, which carries the
    // animator, so scaling it shrinks them together. The mat and the touch area are its siblings
    // and keep their size.
    engine::Node& plate = UiFactory::Fill(seat, "Plate");
    UiFactory::Fill(plate, "PlateImage", engine::Padding::All(12.0f)).AddComponent<engine::Image>().SetArtFile(
        FoodGameAssets::PlateArt);
    engine::Node& place = UiFactory::Fill(plate, "Place", engine::Padding::All(24.0f));
    auto& animator = plate.AddComponent<engine::Animator>();
    engine::AnimatorState full;
    full.length = EatLength;
    full.scale = engine::Vector2{1.0f, 1.0f};
    animator.AddState("Full", full);
    engine::AnimatorState eaten = full;
    eaten.scale = engine::Vector2{0.0f, 0.0f};
    animator.AddState("Eaten", eaten);
    // One integer parameter drives both directions: the Eaten value leads to the state with scale
    // 0, and 0 leads back to full size, so the same seat can serve another meal. Both states last
    // 0.6, as Eaten is a copy of Full with another scale.
    animator.AddIntegerTransition(EatingAnimationManager::ClickParameter, EatingAnimationManager::Eaten, "Eaten");
    animator.AddIntegerTransition(EatingAnimationManager::ClickParameter, 0, "Full");

    engine::Node& touch = UiFactory::Fill(seat, Plates[course]);
    UiFactory::HitArea(touch);
    auto& eating = touch.AddComponent<EatingAnimationManager>();
    eating._output = &game.outputs;
    eating.AllFoods = &GameDataAssets::Food().catalogue;
    eating.DataFlow = &game;
    eating.FoodObject = &animator;
    touch.AddComponent<engine::Button>().onClick.AddListener(engine::Guard(eating, [&eating] { eating.FoodBite(); }));
    game.FoodPlaces[course] = &place;
    game.FoodEating_Touch[course] = &eating;
}

// The phone the table photo appears on, in the table's corner, so that the photo taken as it comes up shows the
// meal; its screen has the canvas's shape (the art's 226 x 402 of 250 x 440).
void BuildPhone(engine::Node& flash, FoodGameManager& game) {
    constexpr float Scale = 0.62f;
    // At this scale the phone is 155 by 272.8. The padding below uses the same factor, which
    // leaves a screen of 140.12 by 249.24 and keeps it in place on the art if Scale changes.
    constexpr engine::Vector2 PhoneSize{250.0f * Scale, 440.0f * Scale};
    constexpr engine::Padding PhoneScreen{12.0f * Scale, 12.0f * Scale, 19.0f * Scale, 19.0f * Scale};
    engine::Node& phone = UiFactory::Pinned(flash, "Phone", {1.0f, 1.0f}, PhoneSize,
                                            {-Look().spacing.medium, -Look().spacing.medium});
    phone.AddComponent<engine::Image>().SetArtFile("food/phone.svg");
    auto& shot = UiFactory::Fill(phone, "Screenshot_image", PhoneScreen).AddComponent<engine::Image>();
    // The component sits on the flash node, which BuildTable has already made inactive, so the
    // phone, the photo and the camera become active together.
    auto& camera = flash.AddComponent<PictureClick>();
    camera.Screenshot_image = &shot;
    game.screenshotCode = &camera;
}

void BuildTable(engine::Node& content, FoodGameManager& game) {
    engine::Node& screen = Screen(content, "Table");
    Heading(screen, "Heading").SetText("Tap the food to eat it");
    engine::Node& table = screen.AddChild("Board");
    UiFactory::Sized(table, -1.0f, TableHeight);
    UiFactory::Fill(table, "TableImage").AddComponent<engine::Image>().SetArtFile(FoodGameAssets::TableArt);
    BuildSeat(table, 0, {0.2f, 0.25f}, game);
    BuildSeat(table, 1, {0.8f, 0.25f}, game);
    BuildSeat(table, 2, {0.5f, 0.8f}, game);
    // This needs its own pass after the seats: each touch area gets the places of all three
    // courses, its own included, and FoodPlaces is complete only once the last seat is built.
    for (std::size_t c = 0; c < 3; ++c) {
        for (std::size_t other = 0; other < 3; ++other) game.FoodEating_Touch[c]->FoodModels[other] = game.FoodPlaces[other];
    }
    engine::Node& cover = UiFactory::Fill(table, "CoverImage");
    cover.AddComponent<engine::Image>().SetArtFile(FoodGameAssets::FrameArt);
    cover.SetActive(false);
    game.CoverImage = &cover;
    engine::Node& flash = UiFactory::Fill(table, "PhotoAnimation");
    flash.SetActive(false);
    game.PhotoAnimationObject = &flash;
    BuildPhone(flash, game);
    game.EatingFinishBtn = &ButtonOn(screen, "EatingFinishBtn", ButtonKind::Primary, "Finish", game,
                                     [](FoodGameManager& g) { g.FinishEating(); });
    game.FoodTablePannel = &screen;
}

}  // namespace

engine::Node& FoodGamePanelBuilder::Build(engine::Node& screen, const std::string& name, VLNavigationSystem&) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, "Food Table", true);
    auto& game = page.node.AddComponent<FoodGameManager>();
    FoodGameAssets& food = GameDataAssets::Food();
    // The manager gets pointers into the run's food data, not copies, so that data has to outlive
    // the page.
    game.AllFoodItems = &food.catalogue;
    game.FoodPictures = &food.pictures;
    game.foodCustomizationTutorial = food.customizationTutorial;
    game.foodBurgerTutorial = food.burgerTutorial;
    game.foodBobaTutorial = food.bobaTutorial;
    game.foodTableTutorial = food.tableTutorial;
    if (page.header.back) {
        page.header.back->onClick.AddListener(engine::Guard(game, [&game] { game.BackToTimeSelectionPanel(); }));
    }
    UiFactory::CloseButton(page.header.node)
        .onClick.AddListener(engine::Guard(game, [&game] { game.CloseFoodGamePanel(); }));

    BuildMealTimes(page.content, game);
    BuildOffer(page.content, game);
    BuildCustomise(page.content, game);
    BuildTable(page.content, game);
    game.ClearCacheAndSetupPanel();
    return page.node;
}

void FoodGamePanelBuilder::Connect(VLNavigationSystem& navigation, UploadImagePanelManager& compose) {
    FoodGameAssets& food = GameDataAssets::Food();
    auto& data = navigation.GetNode().AddComponent<FoodGameDataManager>();
    data.foodCommentsData = &food.texts;
    data.foodDB = &food.catalogue;
    data.foodThumbnailSprite = FoodGameAssets::ThumbnailArt;
    compose.foodGameData = &data;
    PostQueueManager::Instance().foodGameData = &data;
    // Without this node no table picture is built, and the data connected above stays in use. With
    // it, the picture is built even when postImageConstructor is null; only handing it over is
    // skipped.
    if (engine::Node* holder = compose.GetNode().Find("Content/Picture/Frame/Food")) {
        FoodDisplayImageManager& table = FoodTableImageBuilder::Build(*holder);
        if (compose.postImageConstructor) compose.postImageConstructor->foodDisplayImageManager = &table;
    }
}

}  // namespace vellora
