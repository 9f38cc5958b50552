/*
 * Keeps the panel's node in step with the local invite view by polling it at each Update.
 */
#include "platform/mobile/LocalInviteViewPanel.h"

#include "engine/Node.h"
#include "platform/mobile/LocalInviteView.h"

namespace platform {

// Null for another kind of invite view, which Update treats as closed.
LocalInviteView* LocalInviteViewPanel::Local() { return dynamic_cast<LocalInviteView*>(&InviteView::Current()); }

void LocalInviteViewPanel::Update() {
    const LocalInviteView* local = Local();
    const bool open = local && local->IsOpen();
    if (view && view->ActiveSelf() != open) view->SetActive(open);
}

}  // namespace platform
