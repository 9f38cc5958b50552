#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class PhotoSelectionPanelManager;
class TopicPanelManager;
class UploadImagePanelManager;
class UploadPanelManager;
class VLNavigationSystem;

// The meme maker's topic page (view "TopicPanel"): four genre buttons "Topic0" … "Topic3" (each an "Icon" and a
// "Label") in "Content/Topics", "Content/NextButton" ("Next") and the header's "CloseButton" back to the hub.
class TopicPanelBuilder {
public:
    static TopicPanelManager& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
    // Joins the meme maker to the rest of the menu: the template page after the topics, the catalogue for the
    // compose panel, the queue and the post pictures, and the hub's meme button, which opens the topics.
    static void Connect(TopicPanelManager& topics, PhotoSelectionPanelManager& templates,
                        UploadImagePanelManager& compose, UploadPanelManager& hub);
    // The reward screen's pay-out finds a meme post's picture in the catalogue.
    static void ConnectServices(engine::Node& services);
};

}  // namespace vellora
