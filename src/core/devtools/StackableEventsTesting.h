#pragma once
#include "core/rings/StackableItemsSystem.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace vellora {

// A listener on a ring of timed slots: while enabled it hears the ring's Ready event and logs the status of
// every slot in display order, empty ones included.
class StackableEventsTesting : public engine::Component {
public:
    engine::Ref<StackableItemsSystem> timedRewardSystem;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnReady();

    engine::Subscription ready_;
};

}  // namespace vellora
