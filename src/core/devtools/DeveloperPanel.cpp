/*
 * On waking, subscribes to the hidden event of the view on the parent node, and hides its own view
 * when that event is raised. Without such a parent view it does nothing.
 */
#include "core/devtools/DeveloperPanel.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "platform/views/View.h"
#include "platform/views/Views.h"

namespace vellora {

void DeveloperPanel::Awake() {
    engine::Node* page = GetNode().Parent();
    platform::View* pageView = page ? page->GetComponent<platform::View>() : nullptr;
    if (!pageView) return;
    pageHidden_ = pageView->hidden.Subscribe(
        engine::Guard(*this, [this] { platform::Views::Current().Hide(category, ViewName, true); }));
}

}  // namespace vellora
