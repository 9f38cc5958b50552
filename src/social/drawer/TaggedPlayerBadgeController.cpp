/*
 * Fills a tagged user's badge and runs its cancel action when pressed. Init stores the action and
 * the destroy flag, then wires the button to CancelClicked, which uses both. OnInstantiated points
 * a copied badge at its own widgets instead of the template's.
 */
#include "social/drawer/TaggedPlayerBadgeController.h"

#include <utility>

#include "core/util/StringUtility.h"
#include "engine/Engine.h"
#include "engine/Guard.h"

namespace vellora {

void TaggedPlayerBadgeController::Init(const std::string& userName, const std::string& id,
                                       std::function<void()> onCancelAction, bool destroyBadgeOnCancel) {
    if (username) username->SetText(StringUtility::EscapeRichText(userName));  // another player's name
    userId = id;
    CancelAction = std::move(onCancelAction);
    destroyObjectOnCancel = destroyBadgeOnCancel;
    if (unselectButton) {
        // Old listeners go first, so a badge set up twice still runs its action once per press.
        unselectButton->onClick.RemoveAllListeners();
        unselectButton->onClick.AddListener(engine::Guard(*this, [this] { CancelClicked(); }));
    }
}

void TaggedPlayerBadgeController::CancelClicked() {
    // The action may destroy this badge; what it needs afterwards is read first.
    const bool destroy = destroyObjectOnCancel;
    if (CancelAction) CancelAction();
    if (destroy) engine::Engine::Current().Destroy(GetNode());
}

void TaggedPlayerBadgeController::OnInstantiated(const engine::CloneMap& map) {
    username = map.Remap(username);
    unselectButton = map.Remap(unselectButton);
}

}  // namespace vellora
