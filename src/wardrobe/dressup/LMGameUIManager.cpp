/*
 * Runs the way from the camera button to the finished post. CameraButtonClick asks the checkout
 * first and then starts Capture, which stores the outfit and skin tone, opens the compose panel
 * and hands it UploadDress as a callback. UploadDress works from that stored outfit, since the
 * game's avatar is blanked at the end of the capture.
 */
#include "wardrobe/dressup/LMGameUIManager.h"

#include <stdexcept>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/views/Views.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "shell/analytics/QAnalyticsController.h"

namespace vellora {

namespace {

// Checks a required reference at the moment it is used, so a missing one throws with its name
// instead of being dereferenced as null.
template <class T>
T& Wired(const engine::Ref<T>& ref, const char* what) {
    if (!ref) throw std::logic_error(std::string("LMGameUIManager has no ") + what);
    return *ref;
}

}  // namespace

DressQuality LMGameUIManager::QualityOf(float rating) {
    // The bounds belong to the lower grade: 8.0 is Positive, 8.1 is Best and 2.0 is Worst. The
    // tests must run from high to low.
    if (rating > 8.0f) return DressQuality::Best;
    if (rating > 6.0f) return DressQuality::Positive;
    if (rating > 4.0f) return DressQuality::Neutral;
    if (rating > 2.0f) return DressQuality::Negative;
    return DressQuality::Worst;
}

void LMGameUIManager::CameraButtonClick() {
    // A second press while the compose panel opens would capture the blanked avatar or open it twice.
    if (capturing_) return;
    if (!calculateTotalCost) {
        // Without a checkout nothing unbought may leave the game.
        engine::Log::Error("The dress-up game has no checkout; the picture is not taken");
        return;
    }
    // True stops the capture even when no popup is wired.
    if (calculateTotalCost()) {
        if (displayInvoice) displayInvoice();
        return;
    }
    if (screenshotClickEffects) screenshotClickEffects->PictureClickEffect();
    // Set before the start, so a capture that ends at once can clear it and is not marked as
    // running afterwards. A result of 0 is cleared here by hand.
    capturing_ = true;
    if (StartRoutine(Capture()) == 0) capturing_ = false;
}

engine::Routine LMGameUIManager::Capture() {
    // However the capture ends (done, refused, stopped with its host, or thrown), the camera works again.
    struct EndOfCapture {
        bool& flag;
        ~EndOfCapture() { flag = false; }
    } end{capturing_};
    VLAvatarDressupManager& avatar = Wired(DressupAvatar, "game avatar");
    // Copied before the first pause, so later changes to the game's avatar do not reach the
    // picture or the upload.
    _dressDetail = avatar.GetItemIDs();
    _skinTone = avatar.SkinToneInt;
    if (!Wired(VerifyClothing, "outfit check").CheckValidClothing(_dressDetail)) co_return;
    co_await engine::WaitForSeconds{CaptureStep};

    platform::Views::Current().Hide(Category, DressupView);
    VLNavigationSystem* navigation = navigationSystem ? navigationSystem.Get() : VLNavigationSystem::Instance();
    if (navigation) navigation->ShowPanel(VLNavigationSystem::PanelType::UploadImagePanel);
    // Counted after the panel is shown, so a listener that subscribes while the panel opens is
    // included.
    if (UploadImagePanelManager::onSetupUploadPanelManager.ListenerCount() > 0) {
        UploadImagePanelManager::onSetupUploadPanelManager.Invoke(
            UserPostType::dressup, engine::Guard(*this, [this](const std::string& caption) { UploadDress(caption); }));
    }
    co_await engine::WaitForSeconds{CaptureStep};

    if (VLAvatarDressupManager* upload = UploadAvatar.Get()) {
        upload->ScaleAvatar();
        upload->SetAvatar(_dressDetail, static_cast<std::int32_t>(Wired(StoryManager, "story").GetLocation()), _skinTone);
    }
    co_await engine::WaitForSeconds{CaptureStep};

    // Comes last, after three pauses of 0.25 s, so the camera ignores presses for about 0.75 s in
    // a full capture.
    avatar.SetBlank();
}

void LMGameUIManager::UploadDress(const std::string& description) {
    // Turns away a call that arrives while this one is still running, for example from within
    // StoryCompleted.
    if (_disableUpload) return;
    _disableUpload = true;
    VLStoryManager& stories = Wired(StoryManager, "story");
    // Situation and location are read before StoryCompleted moves the story on, so the picture
    // keeps the ones it was made for.
    const VLStoryData::Situation situation = stories.GetSituation();
    const VLStoryData::Location location = stories.GetLocation();
    VLGameData::CurrentDressQuality(QualityOf(Wired(RatingSystem, "rating").GetRatingValue()));
    StartRoutine(SendItemsUsed(_dressDetail));
    if (description.empty()) {
        engine::Log::Error("Dress Up description not selected!");
    } else {
        Wired(GameData, "picture store")
            .AddToGameItems(0, description, static_cast<std::int32_t>(situation), _dressDetail,
                            static_cast<std::int32_t>(location), _skinTone);
    }
    stories.StoryCompleted();
    platform::Views::Current().Hide(Category, DressupView, true);
    _disableUpload = false;
}

// The ids are taken by value because the routine runs on over several frames, while _dressDetail
// may be replaced by a new capture. One item is handled per frame, so five items spread over five
// frames.
engine::Routine LMGameUIManager::SendItemsUsed(std::vector<std::int32_t> ids) {
    for (const std::int32_t id : ids) {
        if (QAnalyticsController* analytics = QAnalyticsController::Instance()) {
            analytics->SendEvent(ANALYTICS_EVENTS::WARDROBE_ITEM_USED, platform::AnalyticsParameters{{"id", id}});
        }
        co_await engine::NextFrame{};
    }
}

void LMGameUIManager::OnInstantiated(const engine::CloneMap& map) {
    navigationSystem = map.Remap(navigationSystem);
    DressupAvatar = map.Remap(DressupAvatar);
    UploadAvatar = map.Remap(UploadAvatar);
    GameData = map.Remap(GameData);
    StoryManager = map.Remap(StoryManager);
    RatingSystem = map.Remap(RatingSystem);
    VerifyClothing = map.Remap(VerifyClothing);
    screenshotClickEffects = map.Remap(screenshotClickEffects);
}

}  // namespace vellora
