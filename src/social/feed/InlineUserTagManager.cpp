/*
 * Looks up the link under the pointer in each late update and keeps at most one link recoloured. A
 * click does its own lookup from the click's position, so it does not depend on the hover state.
 */
#include "social/feed/InlineUserTagManager.h"

#include "engine/Node.h"
#include "engine/input/Input.h"
#include "social/profile/ViewUserProfile.h"

namespace vellora {

void InlineUserTagManager::Awake() { text_ = GetNode().GetComponent<engine::Text>(); }

// recoloured_ is raised only together with a link index, so pCurrentLink is not negative where it
// is compared with the link count.
void InlineUserTagManager::Restore() {
    // The text may have changed since: its links, and their colours, are new then.
    if (recoloured_ && text_ && pCurrentLink < static_cast<int>(text_->Links().size()) &&
        text_->LinkColor(pCurrentLink)) {
        text_->RestoreLinkColor(pCurrentLink);
    }
    recoloured_ = false;
    pCurrentLink = -1;
}

void InlineUserTagManager::LateUpdate() {
    if (!text_) return;
    const int link = text_->FindLinkAt(engine::Input::PointerPosition());
    // Restore also sets pCurrentLink to -1, so going straight from link 2 to link 5 clears 2 here
    // and takes up 5 below.
    if (pCurrentLink != -1 && link != pCurrentLink) Restore();
    if (link != -1 && link != pCurrentLink) {
        pCurrentLink = link;
        if (doesColorChangeOnHover) {
            text_->SetLinkColor(link, hoverColor);
            recoloured_ = true;
        }
    }
}

void InlineUserTagManager::OnDisable() { Restore(); }

void InlineUserTagManager::OnPointerClick(engine::Vector2 position) {
    if (!text_) return;
    const int link = text_->FindLinkAt(position);
    if (link < 0 || static_cast<std::size_t>(link) >= text_->Links().size()) return;
    const std::string& id = text_->Links()[static_cast<std::size_t>(link)].id;
    if (id.empty()) return;
    if (ViewUserProfile* profile = ViewUserProfile::Instance.Get()) profile->InitUserProfile(id);
}

}  // namespace vellora
