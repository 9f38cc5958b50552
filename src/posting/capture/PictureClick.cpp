/*
 * Captures the screen and passes the pixels on after a short wait. TakePicture is built on
 * TakeScreenshot: the capture callback starts HandOverLater, which ends by calling the lambda that
 * places the picture.
 */
#include "posting/capture/PictureClick.h"

#include <utility>

#include "engine/Guard.h"
#include "engine/render/Renderer.h"

namespace vellora {

void PictureClick::TakePicture(std::function<void()> afterScreenshotAction) {
    TakeScreenshot([this, action = std::move(afterScreenshotAction)](Picture picture) {
        // Placed before the action runs, so the action already finds the photo on the phone.
        PlaceImageonPhone(std::move(picture));
        if (action) action();
    });
}

void PictureClick::TakeScreenshot(std::function<void(Picture)> callback) {
    engine::Renderer::CaptureScreen(engine::Guard(*this, [this, callback = std::move(callback)](Picture picture) {
        // The wait is a routine of this component: hidden, it hands nothing over, as it would stop the wait.
        if (IsLive()) StartRoutine(HandOverLater(std::move(picture), callback));
    }));
}

void PictureClick::PlaceImageonPhone(Picture picture) {
    if (engine::Image* image = Screenshot_image.Get()) image->SetPicture(std::move(picture));
}

// Takes both parameters by value because the coroutine must own them across the wait; a reference
// could outlive its source.
engine::Routine PictureClick::HandOverLater(Picture picture, std::function<void(Picture)> callback) {
    co_await engine::WaitForSeconds{PlaceDelay};
    callback(std::move(picture));
}

void PictureClick::OnInstantiated(const engine::CloneMap& map) { Screenshot_image = map.Remap(Screenshot_image); }

}  // namespace vellora
