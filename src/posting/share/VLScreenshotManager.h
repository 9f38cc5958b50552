#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Pixels.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "posting/capture/ScreenshotClickEffectsClass.h"

namespace vellora {

class InviteManager;

// Shares the screen: takes a picture of it, flashes, shows the picture in the share popup and hands it to the
// invite view; the popup's buttons share the same picture again, labelled by where it goes, or save it to the
// device's gallery.
class VLScreenshotManager : public engine::Component {
public:
    using Picture = std::shared_ptr<const engine::Pixels>;

    // Only labels what is told of a share: every kind opens the same view.
    enum class ShareType { Default = -1, WhatsApp = 0, Instagram = 1, Facebook = 2, Twitter = 3 };
    static const char* ShareTypeName(ShareType type);

    static constexpr const char* SavedPopup = "WarningMessagePopUp";
    static constexpr const char* SavedHead = "Saving";
    static constexpr const char* SavedButton = "ok";
    static constexpr const char* NotSavedHead = "Not saved!";
    static constexpr const char* NotSavedBody = "The picture could not be saved";
    static constexpr float NotSavedSeconds = 3.0f;

    engine::Ref<InviteManager> inviteManager;
    engine::Ref<vellora::ScreenshotClickEffectsClass> ScreenshotClickEffectsClass;
    // The share popup's picture; optional.
    engine::Ref<engine::Image> PopupRawImageTexture;
    // The layer the flash raises in place of its own (the share popup's); optional.
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    // The last picture ShareImage took; none before the first.
    Picture screenshotTexture;

    // Takes the picture, flashes, shows it and shares it as Default.
    void ShareImage();
    // The picture of the screen once this frame is drawn, to `callback` (empty where nothing draws the screen).
    void TakeScreenshot(std::function<void(Picture)> callback);
    // Shares the last picture ShareImage took, labelled `typeInt` (a ShareType); before the first, nothing opens.
    void ShareButtonClicked(int typeInt);
    // Shares `picture` one frame later; without a picture nothing opens.
    void ShareScreenshot(ShareType type, Picture picture);
    // Saves `picture` to the gallery and says so with "Saving"/"ok"; a picture that could not be saved gets a
    // Warning toast instead.
    void SaveImage(Picture picture);

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    engine::Routine ShareLater(ShareType type, Picture picture);
};

}  // namespace vellora
