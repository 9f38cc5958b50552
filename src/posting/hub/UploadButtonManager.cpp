/*
 * Sets up a mini-game button's click and its look, which are independent of each other. SetButton
 * replaces the click listener and then picks the look of the given state; the four look methods
 * can also be called alone, as UploadPanelManager does, and then leave the click as it was. The
 * queue is asked at click time, so the answer does not depend on the look shown.
 */
#include "posting/hub/UploadButtonManager.h"

#include <utility>

#include "core/time/DisplayTime.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "posting/queue/PostQueueManager.h"
#include "shell/popups/InGameNotificationManager.h"

namespace vellora {

void UploadButtonManager::SetButton(UPLOAD_BUTTON_STATE state, Action action, std::uint64_t start,
                                    std::uint64_t waitMs) {
    if (actionButton) {
        // Without this, each new setup would add a listener and one click would run several
        // actions.
        actionButton->onClick.RemoveAllListeners();
        actionButton->onClick.AddListener(engine::Guard(*this, [this, action = std::move(action)] {
            // A missing queue counts as having no free slot; an empty action is passed over
            // without the popup.
            if (queue && queue->IsQueueSlotAvailable()) {
                if (action) action();
                return;
            }
            InGameNotificationManager::Instance().ShowPopUp(NoFreeSlotText, TryLaterText, nullptr, true);
        }));
    }
    switch (state) {
        case UPLOAD_BUTTON_STATE::READY_TO_PLAY: OnReadyToPlay(); break;
        case UPLOAD_BUTTON_STATE::UPLOADING: OnUploading(start, waitMs); break;
        case UPLOAD_BUTTON_STATE::READY_TO_UPLOAD: OnUploaded(); break;
        case UPLOAD_BUTTON_STATE::UNAVAILABLE: OnUnAvailable(); break;
        default: break;
    }
}

void UploadButtonManager::OnReadyToPlay() { Look(false, readyToPlayFooter, readyToPlayBG); }

void UploadButtonManager::OnUploading(std::uint64_t start, std::uint64_t waitMs) {
    Look(true, uploadingFooter, uploadingBG);
    if (timeCounter) timeCounter->ShowTime(start, waitMs);
}

void UploadButtonManager::OnUploaded() { Look(false, uploadedFooter, UploadedBG); }

void UploadButtonManager::OnUnAvailable() { Look(false, watingFooter, unavailableBG); }

void UploadButtonManager::Look(bool countdown, const engine::Ref<engine::Node>& footer,
                               const engine::Ref<engine::Node>& background) {
    if (timeCounter) timeCounter->GetNode().SetActive(countdown);
    // Each part is compared by pointer with the two wanted nodes, so a part that is not set is
    // skipped, and a wanted one that is not set leaves the others off.
    for (const auto* part : {&uploadedFooter, &readyToPlayFooter, &uploadingFooter, &watingFooter, &unavailableBG,
                             &readyToPlayBG, &UploadedBG, &uploadingBG}) {
        if (*part) (*part)->SetActive(part->Get() == footer.Get() || part->Get() == background.Get());
    }
}

}  // namespace vellora
