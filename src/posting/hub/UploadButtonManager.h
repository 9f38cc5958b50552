#pragma once
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace vellora {

class DisplayTime;
class PostQueueManager;

// One mini-game button of the upload hub: a look (footer, background and, while uploading, a countdown) and a
// click that starts its game only while the queue has a free slot, and otherwise says there is none.
class UploadButtonManager : public engine::Component {
public:
    enum class UPLOAD_BUTTON_STATE : std::int32_t { UPLOADING = 0, READY_TO_UPLOAD = 1, READY_TO_PLAY = 2, UNAVAILABLE = 3 };
    using Action = std::function<void()>;

    static constexpr const char* NoFreeSlotText = "You Don't have any free upload slot!";
    static constexpr const char* TryLaterText = "Try Later";

    // Asked for a free slot on every click.
    engine::Ref<PostQueueManager> queue;
    engine::Ref<DisplayTime> timeCounter;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::Node> uploadedFooter, readyToPlayFooter, uploadingFooter, watingFooter;
    engine::Ref<engine::Node> unavailableBG, readyToPlayBG, UploadedBG, uploadingBG;

    // Gives the button `action` (in place of any it had) and the look of `state`; a state outside the four
    // sets no look. `start` and `waitMs` are the countdown of the uploading look.
    void SetButton(UPLOAD_BUTTON_STATE state, Action action, std::uint64_t start, std::uint64_t waitMs);

    void OnReadyToPlay();
    void OnUploading(std::uint64_t start, std::uint64_t waitMs);
    void OnUploaded();
    void OnUnAvailable();

private:
    // Switches the countdown, the one footer and the one background of a look on and everything else off.
    void Look(bool countdown, const engine::Ref<engine::Node>& footer, const engine::Ref<engine::Node>& background);
};

}  // namespace vellora
