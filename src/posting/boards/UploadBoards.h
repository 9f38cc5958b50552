#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/rings/StackableItemsSystem.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "posting/boards/GalleryPanelDesignData.h"
#include "posting/hub/UploadButtonManager.h"

namespace engine {
class Node;
}

namespace vellora {

class DisplayTime;
class UploadPanelManager;
class VLBottomButtons;
class VLGalleryImageManager;
class VLGalleryStorageData;
class VLNavigationSystem;

// The upload boards: five rings of timed slots pace the mini-games (meme, dress-up, food, the weekly premium
// reward, travel, in board order). From each ring the board sets its game button's look and tap (play the game,
// wait with a countdown, collect), draws the premium reward's slots on board tiles, and handles the taps of
// buttons and tiles: it opens a game, shows the wait popup with its countdown and an offer to finish the wait
// for premium currency, or collects the slot. Collecting pays nothing here; the rings announce the change and
// the board is redrawn from them. The rings' stored settings are the truth: the board keeps nothing between
// runs.
//
// A board action names a slot as (number, offset), which the ring turns into element count - number + offset
// of its displayed list; a button's number is its ring's offset plus the length of the list that set it, so it
// acts on the first slot of that list. An action that addresses no slot (the list changed meanwhile) does
// nothing.
class UploadBoards : public engine::Component {
public:
    using DisplayType = GalleryPanelDesignData::DisplayType;
    using ButtonState = UploadButtonManager::UPLOAD_BUTTON_STATE;
    // Takes `price` in premium currency and runs `paid`, or (without the money) offers the shop and runs nothing.
    using BuyWithPremium = std::function<void(std::uint64_t price, std::function<void()> paid)>;

    static constexpr const char* PriceText = "Upload Now  <sprite=0>     ";

    // Wait popup pictures, sprite names.
    std::string memeWaitSprite, travelWaitSprite, dressupWaitSprite, foodWaitSprite;
    // The premium reward tiles are drawn only when this is on.
    bool enablePremiumRewardAfterSubscription = true;
    // Its popUpName[0] names the wait popup.
    engine::Ref<VLNavigationSystem> iWNavigationSystem;
    // Its StartDressup opens the dress-up game.
    engine::Ref<VLBottomButtons> bottomButtoms;
    engine::Ref<StackableItemsSystem> memeRewardSystem, gameRewardSystem, questRewardSystem, premiumRewardSystem,
        verifiedRewardSystem;
    // The hub: its four buttons (dress-up, meme, travel, food) and the game openers.
    engine::Ref<UploadPanelManager> uploadPanelManager;
    // The wait popup's countdown, handed over by the popup each time it shows.
    engine::Ref<DisplayTime> displayPopupTime;
    BuyWithPremium buyWithPremium;
    // The weekly premium reward's popup, run after its slot is collected.
    std::function<void()> startPremiumReward;

    // Board tiles go under galleryContentRect, each made there by galleryImageObject (the scene's tile).
    engine::Ref<engine::Node> galleryContentRect;
    std::function<VLGalleryImageManager&(engine::Node& parent)> galleryImageObject;
    const GalleryPanelDesignData* galleryPanelDesignData = nullptr;
    VLGalleryStorageData* galleryStorageData = nullptr;

    // The reference id of the dress-up slot collected last (-1 before any), for the dress-up reward.
    std::int32_t EventSlotNumber = -1;

    // The board of the loaded main menu; null while there is none.
    static UploadBoards* Instance();

    void MemeRewardInit();
    void GameRewardInit();
    void QuestRewardInit();
    void VerifiedRewardInit();
    void PremiumRewardInit();
    // All five rings have said they are ready.
    bool GetInitStatus() const;

    // Rebuilds every button and the premium tiles (once the remote content is loaded and the rings are ready).
    void RefreshGallery();
    void SetupDressupGameButtons();
    void SetupMemeGameButtons();
    void SetupFoodGameButtons();
    void SetupTravelGameButtons();
    void SetPremiumPanels();

    // The tap of every button action and tile: the look names what the slot (number `scriptIndex`) shows.
    void GalleryImageClicked(std::int32_t galleryStorageId, DisplayType type, std::int32_t scriptIndex);
    // Collects dress-up slot (scriptIndex, extraCount), keeping its reference id in EventSlotNumber.
    void CallReward(std::int32_t scriptIndex, std::int32_t extraCount, bool purchased);
    // A new tile at the end of the board; returns the count before it.
    std::int32_t GalleryImageCreator();
    void CallAfterDelay(float waitTimeInSec, std::function<void()> action);

    const std::vector<engine::Ref<VLGalleryImageManager>>& Tiles() const { return _galleryImageScripts; }
    bool Initialised() const { return _init; }

    // The price in premium currency of finishing a wait of `waitMs` at once: by the whole wait, not what is left.
    static std::uint64_t Price(std::uint64_t waitMs);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct WaitRow {
        std::string head;
        std::string sprite;       // empty: no picture
        StackableItemsSystem* countdownRing = nullptr;
        std::uint64_t price = 0;
        bool priced = true;       // false: no price, both buttons only close
        std::function<void()> pay;  // the paid collect
        std::function<void()> onClose;
    };

    UploadButtonManager* Button(int index) const;
    // The list that set a ring's button (nothing for an unready board), or adds a waiting slot to an empty one.
    void SetupButton(StackableItemsSystem* ring, int buttonIndex, bool withEmpty, int offsetRing,
                     const std::function<UploadButtonManager::Action()>& play, DisplayType uploading, DisplayType ready);
    int Count(const engine::Ref<StackableItemsSystem>& ring) const;
    // Offsets of the rings in board order: meme, dress-up, food, premium, travel.
    int Offset(int ring) const;
    bool Addresses(StackableItemsSystem* ring, std::int32_t number, std::int32_t offset) const;
    void ShowWaitPopup(WaitRow row, bool fixedDressupText = false);
    void Pay(std::uint64_t price, bool sink, std::function<void()> collect);
    void DressupAutoStart(std::int32_t number);
    engine::Routine After(float seconds, std::function<void()> action);
    void Subscribe(const engine::Ref<StackableItemsSystem>& ring, void (UploadBoards::*init)(),
                   void (UploadBoards::*button)());

    std::vector<engine::Ref<VLGalleryImageManager>> _galleryImageScripts;
    bool _timedRewardInit = false, _gameRewardInit = false, _questRewardInit = false, _verifiedRewardInit = false,
         _premiumRewardInit = false;
    bool _init = false;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription popupShown_;
    static inline engine::Ref<UploadBoards> instance_;
};

}  // namespace vellora
