#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace vellora {

// A tagged user's badge: the name, and a button that takes the tag off again.
class TaggedPlayerBadgeController : public engine::Component {
public:
    engine::Ref<engine::Text> username;
    engine::Ref<engine::Button> unselectButton;
    std::string userId;
    std::function<void()> CancelAction;
    bool destroyObjectOnCancel = false;

    // Shows `userName`; the button runs `onCancelAction`, then destroys the badge when `destroyBadgeOnCancel`.
    void Init(const std::string& userName, const std::string& id, std::function<void()> onCancelAction,
              bool destroyBadgeOnCancel);
    void CancelClicked();

protected:
    void OnInstantiated(const engine::CloneMap& map) override;
};

}  // namespace vellora
