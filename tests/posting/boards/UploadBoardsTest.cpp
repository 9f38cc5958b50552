/*
 * Drives the upload board together with five stackable rings, the hub's four buttons, the wait
 * popup and a small shop, and checks what a player sees and pays. A test writes ring slots with
 * Put, calls Start, then taps buttons or tiles and lets frames or seconds pass before it looks at
 * the outcome. Slots have to be written before Start, because the board draws from them once the
 * rings come up. Outcomes are read from the rings' data, the buttons' visible backgrounds, the
 * popup records and the analytics events, while the shop shares money and asked with the test
 * body.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/data/DataFolder.h"
#include "core/rings/StackableItemsData.h"
#include "core/rings/StackableItemsSystem.h"
#include "core/services/Global.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/views/Popup.h"
#include "posting/boards/UploadBoards.h"
#include "posting/boards/VLGalleryImageManager.h"
#include "posting/hub/UploadButtonManager.h"
#include "posting/hub/UploadPanelManager.h"
#include "posting/queue/PostQueueManager.h"
#include "shell/ShellServicesFixture.h"
#include "shell/analytics/RESOURCE_FLOW_TYPE.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {
namespace {

using Status = StackableItemsData::EventStatus;
using Look = GalleryPanelDesignData::DisplayType;
using ButtonState = UploadButtonManager::UPLOAD_BUTTON_STATE;
// Slot waits and the prices made from them count in milliseconds, so 20 * Minute is 1,200,000.
constexpr std::uint64_t Minute = 60'000;
// Positions in hub->uploadButtons, fixed by the order of the names in the constructor's loop. The
// rings are numbered differently (meme is button 1 but system 0), so these go with Button, LookOf
// and Tap and not with System.
constexpr int Dressup = 0, Meme = 1, Travel = 2, Food = 3;

// The board over five rings (meme, dress-up, food, premium, travel; waits 20 minutes; the premium ring starts
// its own slots), the hub's four buttons, the wait popup and a shop that takes money when there is enough.
class UploadBoardsTest : public testing::ShellServicesTest {
protected:
    // Builds what surrounds the board but not the board itself, so a test can still fill rings,
    // change flags or set a button's look before Start. The members are initialised before this
    // body runs, which is why scene and the rings can already be used here.
    UploadBoardsTest() {
        Global::isRemoteAssetsLoaded = true;
        MainMenuPanels();
        engine::Node& services = scene.CreateRoot("Services");
        navigation = &services.AddComponent<VLNavigationSystem>();
        // The same name that WaitPopupTemplate registers the popup under; change both together.
        navigation->popUpName = {"UploadWaitPopUp"};
        engine::Node& queueNode = scene.CreateRoot("Queue");
        queue = &queueNode.AddComponent<PostQueueManager>();
        queue->waitTimes = PostWaitTimes::Load(DataFolder::Find() / PostWaitTimes::DataFile);
        WaitPopupTemplate();

        engine::Node& hubNode = scene.CreateRoot("Hub");
        hub = &hubNode.AddComponent<UploadPanelManager>();
        hub->navigation = navigation;
        for (const char* name : {"Dressup", "Meme", "Travel", "Food"}) {
            engine::Node& node = hubNode.AddChild(name);
            auto& button = node.AddComponent<UploadButtonManager>();
            button.queue = queue;
            button.actionButton = &node.AddComponent<engine::Button>();
            button.readyToPlayBG = &node.AddChild("ReadyToPlayBG");
            button.uploadingBG = &node.AddChild("UploadingBG");
            button.UploadedBG = &node.AddChild("UploadedBG");
            button.unavailableBG = &node.AddChild("UnavailableBG");
            hub->uploadButtons.push_back(&button);
        }
        design = GalleryPanelDesignData::Load(DataFolder::Find() / GalleryPanelDesignData::DataFile);
        tiles = &scene.CreateRoot("Tiles");
    }
    // The flag is static and outlives the fixture, so it is put back for the tests that run next
    // in the same process.
    ~UploadBoardsTest() override { Global::isRemoteAssetsLoaded = false; }

    // One argument drives both autoStart and autoAdd, and only the premium ring passes true. Every
    // ring made here holds at most four slots and has a single 20 minute wait.
    static std::shared_ptr<StackableItemsData> Data(const std::string& prefix, bool autoStart = false) {
        auto data = std::make_shared<StackableItemsData>();
        data->uniquePrefNamingString = prefix;
        data->maxCapacity = 4;
        data->autoStart = autoStart;
        data->autoAdd = autoStart;
        data->autoAdjust = true;
        StackableItemsData::waitTime wait;
        wait.minutes = 20;
        data->rewardWaitTime = {wait};
        return data;
    }

    // Writes a slot as an earlier run left it.
    static void Put(const StackableItemsData& data, int id, Status status, std::uint64_t wait = 20 * Minute,
                    double startedMinutesAgo = 1, int reference = -1) {
        // Only a running slot gets this start time; for the others 0 is written. With the defaults
        // the slot began 1 minute ago out of 20, so 19 are left. The offset is worked out as a
        // double, so fractions of a minute count.
        const auto start = static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks() -
                                                      static_cast<std::int64_t>(startedMinutesAgo * 60 * engine::Clock::TicksPerSecond));
        data.SetValues(id, {status == Status::InProgress ? start : 0, reference, wait, "", status});
    }

    // Tests address the parts by the order in which they are added here: label 0 is the heading
    // and label 1 the price line, button 0 pays and button 1 closes. Swapping two calls changes
    // what PressPopup(0) presses.
    void WaitPopupTemplate() {
        engine::Node& node = scene.CreateRoot("UploadWaitPopUp");
        platform::Popup& popup = views->RegisterTemplate("UploadWaitPopUp", node);
        popup.AddLabelSlot(node.AddChild("Head").AddComponent<engine::Text>());
        popup.AddLabelSlot(node.AddChild("Price").AddComponent<engine::Text>());
        popup.AddImageSlot(node.AddChild("Picture").AddComponent<engine::Image>());
        popup.AddButtonSlot(node.AddChild("Pay").AddComponent<engine::Button>());
        popup.AddButtonSlot(node.AddChild("Close").AddComponent<engine::Button>());
    }

    // The rings and the board, started: each ring says it is ready, and the board draws itself.
    UploadBoards& Start() {
        // The board's node stays inactive until all its fields are set, so that the component does
        // not start half wired. The ring nodes below are held back in the same way.
        engine::Node& node = scene.CreateRoot("Board");
        node.SetActive(false);
        board = &node.AddComponent<UploadBoards>();
        // This order fixes the system numbers: meme 0, dress-up 1, food 2, premium 3, travel 4.
        // The assignments below and System(3) in the premium test rely on it.
        for (auto* ring : {&meme, &dressup, &food, &premium, &travel}) {
            engine::Node& ringNode = scene.CreateRoot("Ring " + (*ring)->uniquePrefNamingString);
            ringNode.SetActive(false);
            auto& system = ringNode.AddComponent<StackableItemsSystem>();
            system.itemsData = *ring;
            systems.push_back(&system);
        }
        board->memeRewardSystem = systems[0];
        board->gameRewardSystem = systems[1];
        board->questRewardSystem = systems[2];
        board->premiumRewardSystem = systems[3];
        board->verifiedRewardSystem = systems[4];
        board->uploadPanelManager = hub;
        board->iWNavigationSystem = navigation;
        board->memeWaitSprite = "MemeWait";
        board->foodWaitSprite = "FoodWait";
        board->travelWaitSprite = "TravelWait";
        board->dressupWaitSprite = "DressupWait";
        board->galleryPanelDesignData = &design;
        board->galleryContentRect = tiles;
        // Makes each tile as a new child of the node it is handed and fills in only three parts;
        // the others keep the component's defaults. The countdown text is needed because the
        // premium test reads it.
        board->galleryImageObject = [](engine::Node& parent) -> VLGalleryImageManager& {
            engine::Node& tile = parent.AddChild("Tile");
            auto& image = tile.AddComponent<VLGalleryImageManager>();
            image.imagePanel = &tile;
            image.barWithWaitTimerText = &tile.AddChild("Time").AddComponent<engine::Text>();
            image.textWithIconText = &tile.AddChild("Info").AddComponent<engine::Text>();
            return image;
        };
        // The price is noted before the money check, so asked lists refused purchases too. With
        // money 0 and a price of 31 nothing more happens; with 40 the balance drops to 9 before
        // paid runs. Having exactly the price is enough.
        board->buyWithPremium = [this](std::uint64_t price, std::function<void()> paid) {
            asked.push_back(price);
            if (money < price) return;
            money -= price;
            paid();
        };
        board->startPremiumReward = [this] { ++premiumRewards; };
        // The board goes live before any ring does, so it is already there when the rings report
        // that they are ready. The frame that follows lets it draw before the test looks.
        node.SetActive(true);
        for (StackableItemsSystem* system : systems) system->GetNode().SetActive(true);
        Frames(1);
        return *board;
    }

    StackableItemsSystem& System(int ring) { return *systems[static_cast<std::size_t>(ring)]; }
    UploadButtonManager& Button(int index) { return *hub->uploadButtons[static_cast<std::size_t>(index)]; }
    // Tells the look from the background that is active, trying uploading first. UNAVAILABLE is
    // the answer when none of the other three is shown; unavailableBG itself is not consulted.
    ButtonState LookOf(int index) {
        UploadButtonManager& button = Button(index);
        if (button.uploadingBG->ActiveSelf()) return ButtonState::UPLOADING;
        if (button.UploadedBG->ActiveSelf()) return ButtonState::READY_TO_UPLOAD;
        if (button.readyToPlayBG->ActiveSelf()) return ButtonState::READY_TO_PLAY;
        return ButtonState::UNAVAILABLE;
    }
    // Fires the button's own onClick, then runs a frame so that the effects are in place when the
    // test looks.
    void Tap(int index) {
        Button(index).actionButton->onClick.Invoke();
        Frames(1);
    }
    // Lists the slots in display order, not by slot id, so entry 0 is the one that decides the
    // button's look. The loop covers maxCapacity positions from DisplayIndex on and lets SlotAt
    // turn each into a slot; unused slots appear as Empty, and the result has four entries here.
    std::vector<Status> Statuses(const StackableItemsData& data) {
        std::vector<Status> statuses;
        for (int position = data.DisplayIndex(); position < data.DisplayIndex() + data.maxCapacity; ++position) {
            statuses.push_back(data.Item(data.SlotAt(position)).Status());
        }
        return statuses;
    }
    // Null until a popup has been recorded, so a test has to cause one before it reads labels
    // through this pointer.
    const platform::PopupRecord* LastPopup() const {
        return views->Popups().empty() ? nullptr : views->Popups().back().get();
    }
    // Presses a button of the latest popup, by its place in WaitPopupTemplate. A failed
    // ASSERT_TRUE leaves only this helper; the calling test carries on after it.
    void PressPopup(std::size_t button) {
        ASSERT_TRUE(LastPopup() && LastPopup()->instance);
        LastPopup()->instance->Button(button)->onClick.Invoke();
        Frames(1);
    }
    // Looks for one exact spend: flow type, currency, amount as a float, item type and item id all
    // have to match. A spend with another price is not found, so a false result rules out only
    // this event.
    bool Sank(std::uint64_t price) {
        for (const auto& event : TakeEvents()) {
            if (event == Event(ANALYTICS_EVENTS::NEW_RESOURCE_EVENT,
                               AnalyticsParameters{{"flowType", ToAnalyticsValue(RESOURCE_FLOW_TYPE::SINK)},
                                                   {"currency", std::string("VelloraMoney")},
                                                   {"amount", static_cast<float>(price)},
                                                   {"itemType", std::string("InstantUpload")},
                                                   {"itemId", std::string("post_upload")}})) {
                return true;
            }
        }
        return false;
    }

    engine::Scene& scene = TestScene();
    // The systems share these pointers, so what a test writes or reads here is the very data the
    // board works on.
    std::shared_ptr<StackableItemsData> meme = Data("QuestCycle"), dressup = Data("Game"), food = Data("Timer"),
                                        premium = Data("SubscriptionRandomPremiumReward", true),
                                        travel = Data("SubscriptionVerifiedReward");
    std::vector<StackableItemsSystem*> systems;
    VLNavigationSystem* navigation = nullptr;
    PostQueueManager* queue = nullptr;
    UploadPanelManager* hub = nullptr;
    UploadBoards* board = nullptr;
    GalleryPanelDesignData design;
    engine::Node* tiles = nullptr;
    std::uint64_t money = 0;
    std::vector<std::uint64_t> asked;
    int premiumRewards = 0;
};

// With no Put before Start, the board itself adds one NotStarted slot to the meme, food and travel
// rings, taking each from 0 to 1. Dress-up is the exception: its count stays 0 and its button
// still offers the game.
TEST_F(UploadBoardsTest, AnEmptyRingGetsAWaitingSlotAndItsButtonOpensItsGame) {
    Start();
    const struct {
        int button;
        const StackableItemsData* ring;
        const char* panel;
    } games[] = {{Meme, meme.get(), "TopicPanel"}, {Food, food.get(), "FoodGamePanel"},
                 {Travel, travel.get(), "SelectCountryPanel"}};
    for (const auto& game : games) {
        EXPECT_EQ(game.ring->currentCapacity, 1) << game.panel;
        EXPECT_EQ(Statuses(*game.ring)[0], Status::NotStarted) << game.panel;
        EXPECT_EQ(LookOf(game.button), ButtonState::READY_TO_PLAY) << game.panel;
        Tap(game.button);
        EXPECT_TRUE(views->IsVisible("MainMenu", game.panel)) << game.panel;
    }
    EXPECT_EQ(LookOf(Dressup), ButtonState::READY_TO_PLAY) << "an empty dress-up ring plays the dress-up game";
    EXPECT_EQ(dressup->currentCapacity, 0) << "the dress-up ring is not filled by the board";
}

// Slot 0 is finished and slot 1 still runs, so the button shows ready until it is tapped.
// Collecting takes the first slot away, the count goes from 2 to 1, and the running slot comes to
// the front and sets the new look.
TEST_F(UploadBoardsTest, TheFirstSlotDecidesAndCollectingItShowsTheNext) {
    Put(*meme, 0, Status::Completed);
    Put(*meme, 1, Status::InProgress);
    Start();
    EXPECT_EQ(LookOf(Meme), ButtonState::READY_TO_UPLOAD);
    Tap(Meme);
    EXPECT_EQ(Statuses(*meme)[0], Status::InProgress) << "the completed slot was collected";
    EXPECT_EQ(meme->currentCapacity, 1);
    EXPECT_EQ(LookOf(Meme), ButtonState::UPLOADING);
}

// The start is delayed: after the single frame in Start the front slot still waits, and 0.4 s
// later it runs. The NotStarted check has to come before any call to Seconds, or it would miss the
// delay.
TEST_F(UploadBoardsTest, ADressupSlotWaitingFirstIsStartedAMomentLaterOneBehindAnotherIsNot) {
    Put(*dressup, 0, Status::NotStarted);
    Put(*dressup, 1, Status::InProgress);
    Start();
    EXPECT_EQ(Statuses(*dressup)[0], Status::NotStarted);
    Seconds(0.4);
    EXPECT_EQ(Statuses(*dressup)[0], Status::InProgress);
    EXPECT_EQ(LookOf(Dressup), ButtonState::UPLOADING);
}

TEST_F(UploadBoardsTest, ADressupSlotAskedToStartByTwoRefreshesStartsOnce) {
    Put(*dressup, 0, Status::NotStarted);
    Start();  // the first refreshes ask for the start
    Seconds(0.2);
    board->RefreshGallery();  // and one more, a moment later
    Seconds(0.15);
    ASSERT_EQ(Statuses(*dressup)[0], Status::InProgress);
    const std::uint64_t started = dressup->Item(dressup->SlotAt(dressup->DisplayIndex())).StartTime();
    // Moves the clock on by 30 s so that a second start would show as a clearly later StartTime.
    // The 0.3 s that follow bring the test to about 0.65 s, past the point where the request made
    // at 0.2 s falls due, as the first one took no more than about 0.35 s.
    clock->AdvanceSeconds(30);
    Seconds(0.3);
    EXPECT_EQ(dressup->Item(dressup->SlotAt(dressup->DisplayIndex())).StartTime(), started)
        << "a running slot's wait is not begun again";
}

// Waits 0.5 s, longer than a delayed start takes, so an unwanted one would have shown by then.
// Being NotStarted is not enough; the slot also has to be first in display order.
TEST_F(UploadBoardsTest, AWaitingDressupSlotBehindARunningOneStartsNothing) {
    Put(*dressup, 0, Status::InProgress);
    Put(*dressup, 1, Status::NotStarted);
    Start();
    Seconds(0.5);
    EXPECT_EQ(Statuses(*dressup), (std::vector<Status>{Status::InProgress, Status::NotStarted, Status::Empty, Status::Empty}));
    EXPECT_EQ(LookOf(Dressup), ButtonState::UPLOADING);
}

// 60,000 and 60,999 ms lie in the same whole second and cost the same. The price is not
// proportional to the wait: an hour costs 31, but a day costs 685 and not 24 * 31 = 744.
TEST(UploadBoardsPrice, TheWholeWaitInSecondsSetsThePrice) {
    const struct {
        std::uint64_t waitMs, price;
    } cases[] = {{0, 0}, {60'000, 1}, {60'999, 1}, {3'600'000, 31}, {86'400'000, 685}};
    for (const auto& c : cases) EXPECT_EQ(UploadBoards::Price(c.waitMs), c.price) << c.waitMs;
}

TEST_F(UploadBoardsTest, AWaitPopupOffersTheWholeWaitsPriceAndPayingCollectsAfterTheSpend) {
    // 59 of the 60 minutes have passed, so one is left. The popup must still say 31, the price of
    // the full hour; pricing only the remaining minute would give 1.
    Put(*food, 0, Status::InProgress, 60 * Minute, 59);
    Start();
    ASSERT_EQ(LookOf(Food), ButtonState::UPLOADING);
    Tap(Food);
    ASSERT_TRUE(LastPopup());
    EXPECT_EQ(LastPopup()->labels, (std::vector<std::string>{"Food Post Not Ready Please Wait", "Upload Now  <sprite=0>     31"}));
    EXPECT_EQ(LastPopup()->images, (std::vector<std::string>{"FoodWait"}));
    // Drops the events raised so far, so that Sank looks only at what the presses below cause.
    TakeEvents();

    PressPopup(0);  // too little money: the shop says so, nothing is spent or collected
    EXPECT_EQ(asked, (std::vector<std::uint64_t>{31}));
    EXPECT_EQ(Statuses(*food)[0], Status::InProgress);
    EXPECT_FALSE(Sank(31));

    money = 40;
    // Opens a new popup for the second try, since PressPopup works on the latest record.
    Tap(Food);
    PressPopup(0);
    EXPECT_EQ(money, 9u);
    Frames(2);
    EXPECT_TRUE(Sank(31));
    EXPECT_EQ(food->currentCapacity, 1) << "collected, and an empty ring gets a waiting slot again";
    EXPECT_EQ(Statuses(*food)[0], Status::NotStarted);
}

// Money starts at 0, so the first press is refused and the meme slot keeps running. The travel
// payment then goes through, 100 - 31 = 69, and its slot is collected, yet no InstantUpload event
// may appear: for this ring the spend shows only in money.
TEST_F(UploadBoardsTest, TheMemeSpendIsReportedOnlyOncePaidAndTravelNeverReportsIt) {
    Put(*meme, 0, Status::InProgress, 20 * Minute);
    Put(*travel, 0, Status::InProgress, 60 * Minute);
    Start();
    Tap(Meme);
    EXPECT_EQ(LastPopup()->labels[0], "Meme Post Not Ready Please Wait");
    PressPopup(0);
    Frames(2);
    EXPECT_FALSE(Sank(UploadBoards::Price(20 * Minute))) << "no money, no spend";
    EXPECT_EQ(Statuses(*meme)[0], Status::InProgress);

    money = 100;
    Tap(Travel);
    EXPECT_EQ(LastPopup()->labels[0], "Travel Post Not Ready Please Wait");
    PressPopup(0);
    Frames(2);
    EXPECT_EQ(money, 69u);
    EXPECT_FALSE(Sank(31));
    EXPECT_EQ(Statuses(*travel)[0], Status::NotStarted);
}

// The numbers 7 and -3 lie outside the ring's four slots, and 40 is beyond the eighteen looks.
// TimeNotReady is among the cases because that look would otherwise bring up a wait popup.
TEST_F(UploadBoardsTest, ATapOnASlotNoLongerThereDoesNothing) {
    Put(*meme, 0, Status::Completed);
    Start();
    const auto before = Statuses(*meme);
    board->GalleryImageClicked(0, Look::TimedReady, 7);
    board->GalleryImageClicked(0, Look::TimeNotReady, -3);
    board->GalleryImageClicked(0, static_cast<Look>(40), 1);
    Frames(1);
    EXPECT_EQ(Statuses(*meme), before);
    EXPECT_TRUE(views->Popups().empty()) << "no wait popup for a slot that is not there";
}

TEST_F(UploadBoardsTest, PremiumTilesShowTheRingsSlotsAndTheReadyOneHandsOutTheReward) {
    Put(*premium, 0, Status::InProgress, 24 * 60 * Minute, 60);
    Put(*premium, 1, Status::Completed);
    Put(*meme, 0, Status::NotStarted);
    Start();
    // Premium tiles come after those of the meme, dress-up and food rings. Here that is 1 + 0 + 1
    // = 2, the food slot being the waiting one the board adds. Tile 2 is therefore the ready one
    // and tile 3 the running one, although the running slot was written with the lower id: display
    // order puts the completed slot first.
    const int base = meme->currentCapacity + dressup->currentCapacity + food->currentCapacity;
    ASSERT_GE(board->Tiles().size(), static_cast<std::size_t>(base + 2));
    VLGalleryImageManager& ready = *board->Tiles()[static_cast<std::size_t>(base)];
    VLGalleryImageManager& running = *board->Tiles()[static_cast<std::size_t>(base + 1)];
    EXPECT_EQ(ready.Look(), Look::WeeklyRandomPremiumRewardReady);
    EXPECT_EQ(running.Look(), Look::WeeklyRandomPremiumRewardNotReady);
    EXPECT_EQ(running.barWithWaitTimerText->GetText(), "Weekly gold in " + System(3).InProgressTimeString);

    // This popup has Wait! where the others have a price, and its button 0 neither pays nor
    // collects, so both slots are still there afterwards.
    running.ImageClicked();
    EXPECT_EQ(LastPopup()->labels, (std::vector<std::string>{"Gold Not Ready Please Wait", "Wait!"}));
    PressPopup(0);
    EXPECT_EQ(premium->currentCapacity, 2) << "the wait popup only closes";

    // A tap on the ready tile has two effects, checked separately: startPremiumReward is called
    // once, and the slot leaves the ring.
    ready.ImageClicked();
    Frames(1);
    EXPECT_EQ(premiumRewards, 1);
    EXPECT_EQ(Statuses(*premium), (std::vector<Status>{Status::InProgress, Status::Empty, Status::Empty, Status::Empty}))
        << "the completed slot was collected, the running one kept";
}

TEST_F(UploadBoardsTest, AWaitingPremiumSlotIsAnErrorAndTheTravelButtonIsStillDrawn) {
    Put(*premium, 0, Status::NotStarted);
    // With both flags off the ring leaves the slot waiting. Left on, they could change it before
    // the board meets a NotStarted premium slot.
    premium->autoStart = false;
    premium->autoAdd = false;
    Put(*travel, 0, Status::Completed);
    // Has to exist before Start, since the error is logged while the board draws.
    testsupport::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("Cannot have a not started event for Verified Reward"));
    EXPECT_EQ(LookOf(Travel), ButtonState::READY_TO_UPLOAD);
}

TEST_F(UploadBoardsTest, BeforeTheRemoteContentIsLoadedARefreshDrawsNothing) {
    // Overrides the constructor's setting, and must do so before Start brings the board up.
    Global::isRemoteAssetsLoaded = false;
    Put(*meme, 0, Status::Completed);
    // READY_TO_PLAY differs from the READY_TO_UPLOAD that a drawn completed slot would bring, so
    // an unwanted refresh would be noticed.
    Button(Meme).OnReadyToPlay();  // the look the hub gives it
    Start();
    EXPECT_FALSE(board->Initialised());
    EXPECT_TRUE(board->Tiles().empty()) << "no premium tile";
    EXPECT_EQ(LookOf(Meme), ButtonState::READY_TO_PLAY);
    EXPECT_EQ(food->currentCapacity, 0) << "no waiting slot added";
}

}  // namespace
}  // namespace vellora
