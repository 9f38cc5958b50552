#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class PhotoSelectionPanelManager;
class VLNavigationSystem;

// The meme maker's template page (view "TemplateSelectionPanel"): the large "Content/Preview/Frame/Picture" with
// its text slots "Text0" … "Text3", the options "Content/Options/Option0" … "Option2" (each a "Frame/Picture" with its
// own text slots, over a "Selected" backdrop), "Content/NextButton" ("Next") and the header's "BackButton", shown at the
// template step only.
class TemplateSelectionPanelBuilder {
public:
    static PhotoSelectionPanelManager& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
};

}  // namespace vellora
