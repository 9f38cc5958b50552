/*
 * Replaces the button's tap listeners with a single guarded one that reads `cuntentID` on each
 * tap, so the id may be assigned before or after.
 */
#include "minigames/meme/TopicButtonManager.h"

#include <utility>

#include "engine/Guard.h"
#include "engine/ui/Button.h"

namespace vellora {

void TopicButtonManager::SetupButton(std::function<void(int)> onButtonClick) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(engine::Guard(*this, [this, onButtonClick = std::move(onButtonClick)] {
        if (onButtonClick) onButtonClick(cuntentID);
    }));
}

}  // namespace vellora
