#include "core/events/QEvent.h"

#include <algorithm>

namespace vellora {

void QEvent::AddListener(QAction action) { actionList.push_back({std::move(action), std::nullopt}); }

void QEvent::AddListener(const engine::Object& owner, QAction action) {
    std::erase_if(actionList, [](const Listener& listener) { return listener.Gone(); });
    actionList.push_back({std::move(action), engine::Ref<const engine::Object>(&owner)});
}

void QEvent::RemoveListener(const QAction& action) {
    auto it = std::find_if(actionList.begin(), actionList.end(),
                           [&](const Listener& listener) { return listener.action == action; });
    if (it != actionList.end()) actionList.erase(it);
}

void QEvent::Invoke() const {
    // The copy keeps each listener alive through its own call, even if the list (or its owner) goes meanwhile.
    const std::vector<Listener> snapshot = actionList;
    for (const Listener& listener : snapshot) {
        if (listener.action && !listener.Gone()) listener.action();
    }
}

void QEvent::Dispose() { actionList.clear(); }

}  // namespace vellora
