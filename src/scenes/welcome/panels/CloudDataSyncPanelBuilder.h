#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The sync view, shown while the player's record is brought in from the cloud: a card in the middle of the
// screen with the "Picture", the "Title" and the "Status" line, which a CloudDataSyncPanelManager fills with
// each progress text of the sync while the view is shown.
class CloudDataSyncPanelBuilder {
public:
    static constexpr const char* TitleText = "Syncing your data";
    static constexpr const char* WaitingText = "Please wait...";

    // Builds the view under `views` on a node named "CloudDataSyncPanel" and returns it; the scene registers it.
    static engine::Node& Build(engine::Node& views);
};

}  // namespace vellora
