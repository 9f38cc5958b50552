#pragma once
#include "core/events/EVENTS.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

namespace vellora {

// Placed on a button: each click triggers `eventToTrigger` on the registered event bus.
class TriggerQEventOnClick : public engine::Component {
public:
    TriggerQEventOnClick() = default;
    // A copy keeps the setting and wires itself to the button of its own object.
    TriggerQEventOnClick(const TriggerQEventOnClick& other);

    EVENTS eventToTrigger = EVENTS::NONE;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Trigger() const;

    engine::Ref<engine::Button> button;
    engine::Subscription clickListener;
};

}  // namespace vellora
