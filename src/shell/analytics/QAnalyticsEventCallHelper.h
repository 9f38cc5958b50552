#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "shell/analytics/AnalyticsEventEntry.h"
#include "shell/analytics/QAnalyticsEventContainer.h"

namespace vellora {

// Sends prepared events of a container; controls call SendEvent with an entry id.
class QAnalyticsEventCallHelper : public engine::Component {
public:
    std::shared_ptr<const QAnalyticsEventContainer> eventContainer;
    std::optional<AnalyticsEventEntry> entry;  // the entry last sent

    // Sends the entry under `key` through the controller; an id the container lacks sends nothing.
    void SendEvent(const std::string& key);
};

}  // namespace vellora
