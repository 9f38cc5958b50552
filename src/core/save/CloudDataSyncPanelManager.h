#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace vellora {

// The status line of the sync panel: shows each progress text of the cloud sync while the panel is shown.
class CloudDataSyncPanelManager : public engine::Component {
public:
    engine::Ref<engine::Text> statusText;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription progress_;
};

}  // namespace vellora
