/*
 * Turns the state of five slot rings into button looks, premium tiles and tap actions. Ring events
 * set ready flags or ask for a redraw, and RefreshGallery draws nothing until the remote content
 * is loaded and the five flags are set. Each drawn button or tile carries a slot number and a
 * look, which come back through GalleryImageClicked when it is tapped. That method starts or
 * collects the slot, opens a game, or shows the wait popup, whose paid button leads through Pay to
 * the same collecting calls. Slot numbers depend on the sizes of the rings that come earlier in
 * board order, so a change in one ring's list redraws the whole board.
 */
#include "posting/boards/UploadBoards.h"

#include <algorithm>
#include <utility>

#include "core/rings/StackableItemsData.h"
#include "core/services/Global.h"
#include "core/time/DisplayTime.h"
#include "core/util/Conversion.h"
#include "core/util/LargeNumberHelper.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/views/Popup.h"
#include "platform/views/Views.h"
#include "posting/boards/VLGalleryImageManager.h"
#include "posting/gallery/VLGalleryStorageData.h"
#include "posting/hub/UploadInProgressPopUpManager.h"
#include "posting/hub/UploadPanelManager.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/bars/VLBottomButtons.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

namespace {

using Look = GalleryPanelDesignData::DisplayType;
using Status = StackableItemsData::EventStatus;

constexpr float AutoStartDelay = 0.3f;
constexpr float CountdownDelay = 0.2f;
// Positions in the hub's uploadButtons. They differ from the ring order below: food is button 3
// but ring 2, so the two sets must not be mixed.
constexpr int DressupButton = 0, MemeButton = 1, TravelButton = 2, FoodButton = 3;
// Rings in board order.
constexpr int MemeRing = 0, DressupRing = 1, FoodRing = 2, PremiumRing = 3, TravelRing = 4;

// The analytics call takes a float, so prices above 16,777,216 may be reported rounded; the amount
// charged is not affected.
void Sink(std::uint64_t price) {
    QAnalyticsController::SendResourceEvent(RESOURCE_FLOW_TYPE::SINK, "VelloraMoney", static_cast<float>(price),
                                            "InstantUpload", "post_upload");
}

}  // namespace

UploadBoards* UploadBoards::Instance() { return instance_.Get(); }

void UploadBoards::Awake() { instance_ = this; }

void UploadBoards::OnDestroy() {
    // Clears the pointer only if it still names this board, so a board destroyed after its
    // successor woke does not wipe out the successor.
    if (instance_.Get() == this) instance_ = nullptr;
}

// Ties one ring to the board. The two timer events redraw just that ring's button or tiles, while
// a modified list redraws everything, because its new length shifts the offsets of later rings. A
// missing ring is skipped, so no event raises its ready flag and the board stays undrawn unless
// the matching init method is called directly.
void UploadBoards::Subscribe(const engine::Ref<StackableItemsSystem>& ring, void (UploadBoards::*init)(),
                             void (UploadBoards::*button)()) {
    if (!ring) return;
    subscriptions_.push_back(ring->Ready.Subscribe(engine::Guard(*this, [this, init] { (this->*init)(); })));
    subscriptions_.push_back(ring->TimerReady.Subscribe(engine::Guard(*this, [this, button] { (this->*button)(); })));
    subscriptions_.push_back(ring->TimerNotReady.Subscribe(engine::Guard(*this, [this, button] { (this->*button)(); })));
    subscriptions_.push_back(ring->ListModified.Subscribe(engine::Guard(*this, [this] { RefreshGallery(); })));
}

// The pairs show which ring serves which game: gameRewardSystem is dress-up, questRewardSystem is
// food and verifiedRewardSystem is travel. The premium ring has no button, so its timer events
// redraw tiles instead.
void UploadBoards::OnEnable() {
    Subscribe(memeRewardSystem, &UploadBoards::MemeRewardInit, &UploadBoards::SetupMemeGameButtons);
    Subscribe(gameRewardSystem, &UploadBoards::GameRewardInit, &UploadBoards::SetupDressupGameButtons);
    Subscribe(questRewardSystem, &UploadBoards::QuestRewardInit, &UploadBoards::SetupFoodGameButtons);
    Subscribe(premiumRewardSystem, &UploadBoards::PremiumRewardInit, &UploadBoards::SetPremiumPanels);
    Subscribe(verifiedRewardSystem, &UploadBoards::VerifiedRewardInit, &UploadBoards::SetupTravelGameButtons);
    // Keeps the countdown of the popup just shown; the delayed step in ShowWaitPopup fills it in.
    popupShown_ = UploadInProgressPopUpManager::Shown.Subscribe(
        engine::Guard(*this, [this](DisplayTime& countdown) { displayPopupTime = &countdown; }));
}

// OnEnable appends to the list, so it has to be emptied here or each enabling would add a second
// set of handlers. The ready flags are left set, so a board enabled again can draw without waiting
// for the rings to report once more.
void UploadBoards::OnDisable() {
    subscriptions_.clear();
    popupShown_ = {};
}

// The five init methods may arrive in any order. Each asks for a redraw, but the calls made before
// the last flag is set return at once.
void UploadBoards::MemeRewardInit() {
    _timedRewardInit = true;
    RefreshGallery();
}
void UploadBoards::GameRewardInit() {
    _gameRewardInit = true;
    RefreshGallery();
}
void UploadBoards::QuestRewardInit() {
    _questRewardInit = true;
    RefreshGallery();
}
void UploadBoards::VerifiedRewardInit() {
    _verifiedRewardInit = true;
    RefreshGallery();
}
void UploadBoards::PremiumRewardInit() {
    _premiumRewardInit = true;
    RefreshGallery();
}

bool UploadBoards::GetInitStatus() const {
    return _timedRewardInit && _gameRewardInit && _questRewardInit && _verifiedRewardInit && _premiumRewardInit;
}

// May be entered again from within itself: a setup step that finds its list empty adds a slot and
// calls this method. The outer run then goes on with its remaining steps, so a step must tolerate
// being run twice in a row.
void UploadBoards::RefreshGallery() {
    if (!Global::isRemoteAssetsLoaded || !GetInitStatus()) return;
    SetupDressupGameButtons();
    SetupFoodGameButtons();
    SetupMemeGameButtons();
    SetPremiumPanels();
    SetupTravelGameButtons();
    _init = true;
}

int UploadBoards::Count(const engine::Ref<StackableItemsSystem>& ring) const {
    // A missing ring or one without data counts as zero and so takes up no numbers on the board.
    return ring && ring->itemsData ? ring->itemsData->currentCapacity : 0;
}

// Adds up the sizes of the rings before this one. With sizes 2, 1, 3, 1 and 2, the meme offset is
// 0, food is 2 + 1 = 3 and travel is 2 + 1 + 3 + 1 = 7.
int UploadBoards::Offset(int ring) const {
    const engine::Ref<StackableItemsSystem>* order[] = {&memeRewardSystem, &gameRewardSystem, &questRewardSystem,
                                                        &premiumRewardSystem, &verifiedRewardSystem};
    int offset = 0;
    for (int i = 0; i < ring; ++i) offset += Count(*order[i]);
    return offset;
}

UploadButtonManager* UploadBoards::Button(int index) const {
    if (!uploadPanelManager) return nullptr;
    const auto& buttons = uploadPanelManager->uploadButtons;
    // A negative index turns into a huge unsigned one and yields null, like an index past the end.
    return static_cast<std::size_t>(index) < buttons.size() ? buttons[static_cast<std::size_t>(index)].Get() : nullptr;
}

bool UploadBoards::Addresses(StackableItemsSystem* ring, std::int32_t number, std::int32_t offset) const {
    return ring && ring->GetItem(number, offset).has_value();
}

// Draws one ring's button from its displayed list. withEmpty is set for dress-up alone, where an
// empty slot offers the game and a waiting one is started by the board; for the other rings a
// waiting slot offers the game and an empty one is ignored.
void UploadBoards::SetupButton(StackableItemsSystem* ring, int buttonIndex, bool withEmpty, int offsetRing,
                               const std::function<UploadButtonManager::Action()>& play, DisplayType uploading,
                               DisplayType ready) {
    UploadButtonManager* button = Button(buttonIndex);
    if (!GetInitStatus() || !ring || !ring->itemsData || !button) return;
    const std::vector<StackableItemsSystem::ItemClass> list = ring->DisplayList(withEmpty);
    if (list.empty()) {
        if (withEmpty) return;  // a ring of no slots at all
        // The added slot can move the offsets of later rings, so the whole board is redrawn. That
        // redraw comes back to this button, which is why nothing more is done here.
        ring->itemsData->AddEvent(-1, -1, -1, -1);
        RefreshGallery();
        return;
    }
    // This number always leads to the first slot of the list. With offset 3 and two slots it is 5,
    // and the ring's rule gives element 2 - 5 + 3 = 0.
    const std::int32_t number = Offset(offsetRing) + static_cast<std::int32_t>(list.size());
    // The number is fixed when the button is drawn, while GalleryImageClicked works out the offset
    // afresh at the tap. The two agree only as long as buttons are redrawn after a ring changes
    // size.
    const auto tap = [this, number](DisplayType look) {
        return UploadButtonManager::Action(engine::Guard(*this, [this, look, number] { GalleryImageClicked(0, look, number); }));
    };
    // Runs from last to first so that the first slot sets the button last and wins. For a list of
    // in progress, then completed, the button is first made ready to upload and then overwritten
    // with the running upload. A first slot that sets nothing leaves the look of the one behind
    // it.
    for (auto item = list.rbegin(); item != list.rend(); ++item) {
        switch (item->Status()) {
            case Status::Empty:
                if (withEmpty) button->SetButton(ButtonState::READY_TO_PLAY, play(), 0, 0);
                break;
            case Status::NotStarted:
                if (!withEmpty) button->SetButton(ButtonState::READY_TO_PLAY, play(), 0, 0);
                break;
            case Status::InProgress:
                button->SetButton(ButtonState::UPLOADING, tap(uploading), ring->CurrentInProgressStartTime,
                                  ring->CurrentInProgressWaitTime);
                break;
            case Status::Completed: button->SetButton(ButtonState::READY_TO_UPLOAD, tap(ready), 0, 0); break;
        }
    }
    // The dress-up game's waiting slot is started by the board, a moment later, only when it comes first.
    if (withEmpty && list.front().Status() == Status::NotStarted) DressupAutoStart(number);
}

// Starts the waiting slot through the same path as a tap, so the check there for a slot that is
// still waiting applies here too. SetupButton gave this slot no look, so the button is set here
// once the start has worked.
void UploadBoards::DressupAutoStart(std::int32_t number) {
    CallAfterDelay(AutoStartDelay, [this, number] {
        GalleryImageClicked(0, Look::EventReadyToUnlock, number);
        // The slot is read again after the start, since the list may have changed during the delay
        // or the start may have done nothing.
        const auto first = gameRewardSystem ? gameRewardSystem->GetItem(number, Offset(DressupRing)) : std::nullopt;
        if (!first || first->Status() != Status::InProgress) return;
        if (UploadButtonManager* button = Button(DressupButton)) {
            button->SetButton(ButtonState::UPLOADING,
                              engine::Guard(*this, [this, number] { GalleryImageClicked(0, Look::EventInProgress, number); }),
                              gameRewardSystem->CurrentInProgressStartTime, gameRewardSystem->CurrentInProgressWaitTime);
        }
    });
}

// The two looks passed to SetupButton in this and the next three methods decide which case of
// GalleryImageClicked a tap reaches, so they must belong to the same ring as the button. The game
// opener is looked up at the tap, not when the button is drawn.
void UploadBoards::SetupDressupGameButtons() {
    SetupButton(
        gameRewardSystem.Get(), DressupButton, true, DressupRing,
        [this] {
            return UploadButtonManager::Action(engine::Guard(*this, [this] {
                if (bottomButtoms) bottomButtoms->StartDressup();
            }));
        },
        Look::EventInProgress, Look::EventReadyToOpen);
}

void UploadBoards::SetupMemeGameButtons() {
    SetupButton(
        memeRewardSystem.Get(), MemeButton, false, MemeRing,
        [this] {
            return UploadButtonManager::Action(engine::Guard(*this, [this] {
                if (uploadPanelManager) uploadPanelManager->UploadMeme();
            }));
        },
        Look::TimeNotReady, Look::TimedReady);
}

void UploadBoards::SetupFoodGameButtons() {
    SetupButton(
        questRewardSystem.Get(), FoodButton, false, FoodRing,
        [this] {
            return UploadButtonManager::Action(engine::Guard(*this, [this] {
                if (uploadPanelManager) uploadPanelManager->UploadFood();
            }));
        },
        Look::QuestNotReady, Look::QuestReady);
}

void UploadBoards::SetupTravelGameButtons() {
    SetupButton(
        verifiedRewardSystem.Get(), TravelButton, false, TravelRing,
        [this] {
            return UploadButtonManager::Action(engine::Guard(*this, [this] {
                if (uploadPanelManager) uploadPanelManager->UploadTravel();
            }));
        },
        Look::WeeklyVerifiedRewardNotReady, Look::WeeklyVerifiedRewardReady);
}

// Draws the premium slots on tiles whose positions count across the whole board, so the first one
// sits at the premium offset. Tiles below that offset are created if needed but not drawn here.
void UploadBoards::SetPremiumPanels() {
    if (!enablePremiumRewardAfterSubscription || !GetInitStatus() || !premiumRewardSystem || !premiumRewardSystem->itemsData) return;
    StackableItemsSystem& ring = *premiumRewardSystem;
    const std::vector<StackableItemsSystem::ItemClass> list = ring.DisplayList(false);
    const int base = Offset(PremiumRing);
    if (list.empty()) {
        ring.itemsData->AddEvent(-1, -1, -1, -1);
        RefreshGallery();
        return;
    }
    const int count = static_cast<int>(list.size());
    // Looks at the whole list before touching a tile: one waiting slot stops the redraw and leaves
    // the tiles as they were.
    for (int k = 0; k < count; ++k) {
        const Status status = list[static_cast<std::size_t>(count - 1 - k)].Status();
        if (status == Status::NotStarted) {
            engine::Log::Error("Cannot have a not started event for Verified Reward");
            return;
        }
    }
    // Tile positions include the slots of earlier rings, so the list is filled up from zero. The
    // last two conditions matter for ending the loop: without a factory or a parent,
    // GalleryImageCreator adds nothing and the size would never grow.
    while (static_cast<int>(_galleryImageScripts.size()) < base + count && galleryImageObject && galleryContentRect) {
        GalleryImageCreator();
    }
    for (int k = 0; k < count; ++k) {
        const int tile = base + k;
        if (tile >= static_cast<int>(_galleryImageScripts.size()) || !_galleryImageScripts[static_cast<std::size_t>(tile)]) continue;
        VLGalleryImageManager& image = *_galleryImageScripts[static_cast<std::size_t>(tile)];
        // Tiles run opposite to the list, and tile + 1 is the slot number that matches. With base
        // 5 and two slots, tile 5 has number 6 and shows element 2 - 6 + 5 = 1, and tile 6 has
        // number 7 and shows element 0.
        switch (list[static_cast<std::size_t>(count - 1 - k)].Status()) {
            case Status::InProgress:
                image.Init(Look::WeeklyRandomPremiumRewardNotReady, tile + 1, {ring.InProgressTimeString},
                           ring.CurrentInProgressStartTime, ring.CurrentInProgressWaitTime);
                break;
            case Status::Completed: image.Init(Look::WeeklyRandomPremiumRewardReady, tile + 1, {}, 0, 0); break;
            default: break;
        }
    }
    // Tiles past the premium slots drawn last time show none now.
    for (std::size_t tile = static_cast<std::size_t>(base + count); tile < _galleryImageScripts.size(); ++tile) {
        if (_galleryImageScripts[tile]) _galleryImageScripts[tile]->DisableImage();
    }
}

// Whole seconds are priced, so a remainder is dropped: 90,500 ms counts as 90 seconds, and a wait
// under one second counts as 0.
std::uint64_t UploadBoards::Price(std::uint64_t waitMs) { return Conversion::Time2Gold(waitMs / 1000); }

// The collecting step is handed to the purchase callback and not run here, so nothing is collected
// when no purchase is set up or when it never calls back.
void UploadBoards::Pay(std::uint64_t price, bool sink, std::function<void()> collect) {
    if (!buyWithPremium) {
        engine::Log::Error("Upload boards: no shop to pay " + std::to_string(price) + " with");
        return;
    }
    // The spend is reported only once it is made.
    buyWithPremium(price, engine::Guard(*this, [price, sink, collect = std::move(collect)] {
        if (sink) Sink(price);
        collect();
    }));
}

// Callers pass 0 for the unnamed first argument, which is not used. The offsets are computed at
// the tap from the rings' present sizes, and the cases that collect or price a slot first check
// that n still names one.
void UploadBoards::GalleryImageClicked(std::int32_t, DisplayType type, std::int32_t n) {
    const int memeCount = Offset(DressupRing);
    const int foodOffset = Offset(FoodRing);
    const int premiumOffset = Offset(PremiumRing);
    const int travelOffset = Offset(TravelRing);
    StackableItemsSystem* dressup = gameRewardSystem.Get();
    StackableItemsSystem* meme = memeRewardSystem.Get();
    StackableItemsSystem* food = questRewardSystem.Get();
    StackableItemsSystem* travel = verifiedRewardSystem.Get();
    StackableItemsSystem* premium = premiumRewardSystem.Get();
    // Builds the collecting step for a purchase that may finish later. It holds its own reference
    // to the ring and keeps the number and offset of the moment of the tap.
    const auto collect = [this](StackableItemsSystem* ring, std::int32_t number, int offset) {
        return std::function<void()>(engine::Guard(*this, [ring = engine::Ref<StackableItemsSystem>(ring), number, offset] {
            if (ring) ring->ItemCompleted(number, offset, false);
        }));
    };
    // Dress-up goes through CallReward instead of collect, so that the slot's reference id is
    // stored before the slot is completed.
    const auto reward = [this, n, memeCount] {
        return std::function<void()>(engine::Guard(*this, [this, n, memeCount] { CallReward(n, memeCount, false); }));
    };
    switch (type) {
        case Look::EventLocked: {
            if (!Addresses(dressup, n, 0)) return;
            const std::uint64_t price = Price(dressup->GetWaitTime(n, 0));
            ShowWaitPopup({"Another Upload in Progress", "", dressup, price, true,
                           [this, price, reward] { Pay(price, true, reward()); }, nullptr},
                          true);
            return;
        }
        case Look::EventReadyToUnlock: {
            // Only a waiting slot starts: the refreshes of one moment may each have asked for it, and a second
            // start would begin its wait again.
            const auto item = dressup ? dressup->GetItem(n, memeCount) : std::nullopt;
            if (item && item->Status() == Status::NotStarted) dressup->StartItemWithSI(n, memeCount, 0);
            return;
        }
        case Look::EventReadyToOpen:
            if (Addresses(dressup, n, memeCount)) CallReward(n, memeCount, false);
            return;
        case Look::EventInProgress: {
            if (!Addresses(dressup, n, memeCount)) return;
            // The price is settled before the popup opens, so the label and the later charge use
            // the same amount however long the player waits.
            const std::uint64_t price = Price(dressup->CurrentInProgressWaitTime);
            ShowWaitPopup({"Upload Not Ready Please Wait", dressupWaitSprite, dressup, price, true,
                           [this, price, reward] { Pay(price, true, reward()); }, nullptr});
            return;
        }
        case Look::QuestNotReady: {
            if (!Addresses(food, n, foodOffset)) return;
            const std::uint64_t price = Price(food->CurrentInProgressWaitTime);
            auto paid = collect(food, n, foodOffset);
            ShowWaitPopup({"Food Post Not Ready Please Wait", foodWaitSprite, food, price, true,
                           [this, price, paid] { Pay(price, true, paid); }, nullptr});
            return;
        }
        case Look::QuestReady:
            if (Addresses(food, n, foodOffset)) food->ItemCompleted(n, foodOffset, false);
            return;
        case Look::TimeReadyToUnlock:
            if (uploadPanelManager) uploadPanelManager->UploadMeme();
            return;
        case Look::TimeNotReady: {
            if (!Addresses(meme, n, 0)) return;
            const std::uint64_t price = Price(meme->GetWaitTime(n, 0));
            auto paid = collect(meme, n, 0);
            ShowWaitPopup({"Meme Post Not Ready Please Wait", memeWaitSprite, meme, price, true,
                           [this, price, paid] { Pay(price, true, paid); }, nullptr});
            return;
        }
        case Look::TimedReady:
            if (Addresses(meme, n, 0)) meme->ItemCompleted(n, 0, false);
            return;
        case Look::WeeklyVerifiedReadyToUnlock:
            if (uploadPanelManager) uploadPanelManager->UploadTravel();
            return;
        case Look::WeeklyVerifiedRewardNotReady: {
            if (!Addresses(travel, n, travelOffset)) return;
            const std::uint64_t price = Price(travel->CurrentInProgressWaitTime);
            auto paid = collect(travel, n, travelOffset);
            // Unlike the other priced waits, this one passes false to Pay, so the purchase sends
            // no resource event. Closing the popup without paying writes a debug line.
            ShowWaitPopup({"Travel Post Not Ready Please Wait", travelWaitSprite, travel, price, true,
                           [this, price, paid] { Pay(price, false, paid); },
                           [] { engine::Log::Debug("case: weekly verified not ready"); }});
            return;
        }
        case Look::WeeklyVerifiedRewardReady:
            if (Addresses(travel, n, travelOffset)) travel->ItemCompleted(n, travelOffset, false);
            return;
        case Look::WeeklyRandomPremiumRewardNotReady:
            // Shown without a price or a pay step, so both buttons merely close it.
            ShowWaitPopup({"Gold Not Ready Please Wait", "", premium, 0, false, nullptr, nullptr});
            return;
        case Look::WeeklyRandomPremiumRewardReady:
            if (!Addresses(premium, n, premiumOffset)) return;
            // The slot is collected before the reward opens, and also when no reward callback is
            // set; in that case a warning is logged.
            premium->ItemCompleted(n, premiumOffset, false);
            if (startPremiumReward) {
                startPremiumReward();
            } else {
                engine::Log::Warning("Upload boards: no premium reward to start");
            }
            return;
        default: return;  // QuestReadyToUnlock, QuestInProgress, General, ReferralPanel and unknown looks
    }
}

// Fills the popup, shows it, and sets its countdown a moment later. A missing navigation system,
// popup name or popup ends in an error line, with nothing shown and nothing charged.
void UploadBoards::ShowWaitPopup(WaitRow row, bool fixedDressupText) {
    if (!iWNavigationSystem || iWNavigationSystem->popUpName.empty()) {
        engine::Log::Error("Popup not exist!");
        return;
    }
    engine::Ref<platform::Popup> popup = platform::Views::Current().GetPopup(iWNavigationSystem->popUpName[0]);
    if (!popup) {
        engine::Log::Error("Popup not exist!");
        return;
    }
    popup->SetLabels({row.head, row.priced ? PriceText + LargeNumberHelper::LargeNumberShortner(row.price) : "Wait!"});
    if (row.sprite.empty()) {
        // Hides the picture explicitly when the row names none, instead of leaving the image slot
        // as it is.
        popup->SetImageActive(0, false);
    } else {
        popup->SetImages({row.sprite});
    }
    platform::Popup* shown = popup.Get();
    auto close = [shown, onClose = row.onClose] {
        shown->Hide();
        if (onClose) onClose();
    };
    std::function<void()> first = close;
    if (row.priced && row.pay) {
        // Hides the popup before paying, because the purchase may put up the shop. This path does
        // not run onClose, which belongs to closing without payment.
        first = [shown, pay = row.pay] {
            shown->Hide();
            pay();
        };
    }
    // The order matters: the first action goes with the price label, the second with closing.
    popup->SetButtonActions({engine::Guard(*shown, first), engine::Guard(*shown, close)});
    popup->Show();
    engine::Ref<StackableItemsSystem> ring = row.countdownRing;
    // displayPopupTime arrives through the Shown event, so it is read after the delay and not
    // captured now. The ring is held by reference count until then.
    CallAfterDelay(CountdownDelay, [this, ring, fixedDressupText] {
        if (!displayPopupTime || !ring || !ring->itemsData) return;
        if (fixedDressupText) {
            // Shows the full wait as a still figure, converted from milliseconds to seconds; the
            // other branch passes the start and wait times for a running countdown.
            displayPopupTime->ShowTime(ring->GetWaitTime(ring->itemsData->InProgressIndex, 0) / 1000);
            return;
        }
        displayPopupTime->SetupTime(ring->CurrentInProgressStartTime, ring->CurrentInProgressWaitTime, nullptr);
    });
}

void UploadBoards::CallReward(std::int32_t scriptIndex, std::int32_t extraCount, bool purchased) {
    if (!gameRewardSystem) return;
    // The id has to be read first: completing the slot can change the list, after which the same
    // number may name another slot or none.
    EventSlotNumber = gameRewardSystem->GetReferenceID(scriptIndex, extraCount);
    gameRewardSystem->ItemCompleted(scriptIndex, extraCount, purchased);
}

// The returned count is also the index of the new tile. If the factory or the parent is missing,
// the same count comes back with no tile added, so the result alone does not tell success.
std::int32_t UploadBoards::GalleryImageCreator() {
    const auto before = static_cast<std::int32_t>(_galleryImageScripts.size());
    if (!galleryImageObject || !galleryContentRect) return before;
    VLGalleryImageManager& image = galleryImageObject(*galleryContentRect);
    image.galleryPanelDesignData = galleryPanelDesignData;
    image.galleryStorage = galleryStorageData;
    image.clicked = engine::Guard(*this, [this](DisplayType look, std::int32_t number) { GalleryImageClicked(0, look, number); });
    _galleryImageScripts.push_back(&image);
    return before;
}

void UploadBoards::CallAfterDelay(float waitTimeInSec, std::function<void()> action) {
    StartRoutine(After(waitTimeInSec, std::move(action)));
}

// Both parameters are taken by value because the coroutine outlives the call that started it. They
// are kept in its frame across the wait, where a reference to the caller's function object would
// dangle.
engine::Routine UploadBoards::After(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds{seconds};
    action();
}

}  // namespace vellora
