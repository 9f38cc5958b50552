#include "core/QEvent.h"

#include <algorithm>

namespace vellora {

void QEvent::AddListener(QAction action) { actionList.push_back(std::move(action)); }

void QEvent::RemoveListener(const QAction& action) {
    auto it = std::find(actionList.begin(), actionList.end(), action);
    if (it != actionList.end()) actionList.erase(it);
}

void QEvent::Invoke() const {
    // The copy keeps each listener alive through its own call, even if the list (or its owner) goes meanwhile.
    const std::vector<QAction> snapshot = actionList;
    for (const QAction& action : snapshot) {
        if (action) action();
    }
}

void QEvent::Dispose() { actionList.clear(); }

}  // namespace vellora
