#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/gamedata/VLGameData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "posting/capture/ScreenshotClickEffectsClass.h"
#include "posting/comments/DressQuality.h"
#include "posting/rating/VLRatingSystem.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "wardrobe/avatar/VLAvatarDressupManager.h"
#include "wardrobe/dressup/LMVerifyClothing.h"
#include "wardrobe/stories/VLStoryManager.h"

namespace vellora {

// The dress-up game's camera and upload. The camera sends an outfit with unbought items to the checkout; a paid
// and complete outfit is captured: the compose panel opens with the outfit drawn on its own avatar, and the
// game's avatar goes back to blank. At upload the compose panel calls UploadDress with the caption, which rates
// the captured outfit, leaves it for the post queue and moves the story on.
//
// It lives on a node that stays active while the compose panel shows, so the capture's steps run to their end.
class LMGameUIManager : public engine::Component {
public:
    static constexpr const char* Category = "MainMenu";
    static constexpr const char* DressupView = "DressupPanel";
    // The pause between the capture's steps, in seconds.
    static constexpr float CaptureStep = 0.25f;

    engine::Ref<VLNavigationSystem> navigationSystem;
    // The game's avatar, and the compose panel's, which shows the captured outfit (the rating reads it).
    engine::Ref<VLAvatarDressupManager> DressupAvatar;
    engine::Ref<VLAvatarDressupManager> UploadAvatar;
    engine::Ref<VLGameData> GameData;
    engine::Ref<VLStoryManager> StoryManager;
    engine::Ref<VLRatingSystem> RatingSystem;
    engine::Ref<LMVerifyClothing> VerifyClothing;
    // The camera flash.
    engine::Ref<ScreenshotClickEffectsClass> screenshotClickEffects;
    // The checkout: true when the worn outfit holds unbought items (the invoice is rebuilt), and its popup.
    std::function<bool()> calculateTotalCost;
    std::function<void()> displayInvoice;

    // The outfit and skin tone of the last capture.
    std::vector<std::int32_t> _dressDetail;
    std::int32_t _skinTone = 0;
    bool _disableUpload = false;

    // The camera button (also pressed again by the checkout after a payment). Ignored while a capture runs.
    void CameraButtonClick();
    // The compose panel's upload callback, with the chosen caption.
    void UploadDress(const std::string& description);
    bool IsCapturing() const { return capturing_; }

    // The quality a rating gives (strictly above 8 Best, 6 Positive, 4 Neutral, 2 Negative, else Worst).
    static DressQuality QualityOf(float rating);

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    engine::Routine Capture();
    engine::Routine SendItemsUsed(std::vector<std::int32_t> ids);

    bool capturing_ = false;
};

}  // namespace vellora
