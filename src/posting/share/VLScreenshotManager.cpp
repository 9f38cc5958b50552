/*
 * Takes a picture of the screen and passes it on to be shared or saved. The capture answers
 * through a callback; ShareImage keeps that picture in screenshotTexture, so that
 * ShareButtonClicked can share it again later. Both paths meet in ShareScreenshot, which turns
 * away a missing picture and leaves the rest to the ShareLater routine. SaveImage stands apart and
 * works on whatever picture it is handed.
 */
#include "posting/share/VLScreenshotManager.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "platform/mobile/Gallery.h"
#include "platform/views/Popup.h"
#include "platform/views/Views.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/popups/MessagePopupManager.h"
#include "social/invites/InviteManager.h"

namespace vellora {

namespace {

bool Usable(const VLScreenshotManager::Picture& picture) { return picture && !picture->Empty(); }

}  // namespace

// Default leaves the switch and shares the final return, so a value outside the enum also reads
// "Default".
const char* VLScreenshotManager::ShareTypeName(ShareType type) {
    switch (type) {
        case ShareType::WhatsApp: return "WhatsApp";
        case ShareType::Instagram: return "Instagram";
        case ShareType::Facebook: return "Facebook";
        case ShareType::Twitter: return "Twitter";
        case ShareType::Default: break;
    }
    return "Default";
}

void VLScreenshotManager::ShareImage() {
    TakeScreenshot([this](Picture picture) {
        if (!Usable(picture)) {
            engine::Log::Warning("Nothing draws the screen: there is no picture to share");
            return;
        }
        // The flash starts only now, with the capture already in hand, so it cannot show up in the
        // picture.
        if (vellora::ScreenshotClickEffectsClass* flash = ScreenshotClickEffectsClass.Get()) {
            flash->PictureClickEffect(CanvasGroup.Get());
        }
        screenshotTexture = picture;
        if (engine::Image* image = PopupRawImageTexture.Get()) image->SetPicture(picture);
        ShareScreenshot(ShareType::Default, std::move(picture));
    });
}

void VLScreenshotManager::TakeScreenshot(std::function<void(Picture)> callback) {
    engine::Renderer::CaptureScreen(engine::Guard(*this, std::move(callback)));
}

void VLScreenshotManager::ShareButtonClicked(int typeInt) {
    // The cast below relies on the kinds running without a gap from -1 to 3: -2 and 4 stop here. A
    // kind added after Twitter needs this bound moved.
    if (typeInt < static_cast<int>(ShareType::Default) || typeInt > static_cast<int>(ShareType::Twitter)) {
        engine::Log::Error("No share type " + std::to_string(typeInt) + ": nothing is shared");
        return;
    }
    ShareScreenshot(static_cast<ShareType>(typeInt), screenshotTexture);
}

void VLScreenshotManager::ShareScreenshot(ShareType type, Picture picture) {
    if (!Usable(picture)) {
        engine::Log::Warning("No picture has been taken: nothing is shared");
        return;
    }
    StartRoutine(ShareLater(type, std::move(picture)));
}

// The picture is a by-value parameter, so the routine owns a share of it across the wait, even if
// screenshotTexture is replaced meanwhile.
engine::Routine VLScreenshotManager::ShareLater(ShareType type, Picture picture) {
    co_await engine::NextFrame{};
    if (QAnalyticsController* analytics = QAnalyticsController::Instance()) {
        analytics->SendEvent(ANALYTICS_EVENTS::IMAGE_SHARED,
                             platform::AnalyticsParameters{
                                 {"type", platform::AnalyticsEnumValue{static_cast<int>(type), ShareTypeName(type)}}});
    }
    if (InviteManager* invites = inviteManager.Get()) {
        invites->ShowGetSocialNavtiveWithImage(*picture);
    } else {
        engine::Log::Error("No invite manager: the picture cannot be shared");
    }
}

void VLScreenshotManager::SaveImage(Picture picture) {
    // Looked up before anything is written: without the popup the method ends and the gallery is
    // left as it was.
    engine::Ref<platform::Popup> popup = platform::Views::Current().GetPopup(SavedPopup);
    if (!popup) {
        engine::Log::Error("Popup not exist!");
        return;
    }
    // The order matters, since a null picture must not reach the dereference in Save.
    if (!Usable(picture) || !platform::Gallery::Current().Save(*picture)) {
        if (auto* toast = engine::Engine::Current().FindObjectOfType<MessagePopupManager>(true)) {
            toast->ShowPopup(MessagePopupType::Warning, NotSavedHead, NotSavedBody, NotSavedSeconds);
        }
        return;
    }
    popup->SetLabels({SavedHead, SavedButton});
    const auto hide = [popup] {
        if (popup) popup->Hide();
    };
    popup->SetButtonActions({hide, hide});
    popup->Show();
}

// A Ref member added to this class needs its own line here; screenshotTexture is plain shared data
// and needs none.
void VLScreenshotManager::OnInstantiated(const engine::CloneMap& map) {
    inviteManager = map.Remap(inviteManager);
    ScreenshotClickEffectsClass = map.Remap(ScreenshotClickEffectsClass);
    PopupRawImageTexture = map.Remap(PopupRawImageTexture);
    CanvasGroup = map.Remap(CanvasGroup);
}

}  // namespace vellora
