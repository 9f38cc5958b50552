#pragma once
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Pixels.h"
#include "engine/ui/Image.h"

namespace vellora {

// Takes a picture of the screen as it is drawn and lays it onto the image inside a phone frame: the food table's
// photo moment.
class PictureClick : public engine::Component {
public:
    using Picture = std::shared_ptr<const engine::Pixels>;

    // How long after the capture the picture is handed over (laid on the phone), in seconds of game time.
    static constexpr float PlaceDelay = 0.2f;

    // The image inside the phone frame.
    engine::Ref<engine::Image> Screenshot_image;

    // Captures the screen once this frame is drawn, lays the picture on the phone PlaceDelay later and then runs
    // `afterScreenshotAction` when one is given. Nothing more happens once this component is disabled or gone.
    void TakePicture(std::function<void()> afterScreenshotAction = {});
    // The same with `callback` in place of the phone and the action: it gets the picture PlaceDelay after the
    // capture.
    void TakeScreenshot(std::function<void(Picture)> callback);
    // Shows the whole picture on Screenshot_image, centred.
    void PlaceImageonPhone(Picture picture);

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    engine::Routine HandOverLater(Picture picture, std::function<void(Picture)> callback);
};

}  // namespace vellora
