#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class UploadImagePanelManager;
class VLNavigationSystem;

// The compose panel (view "UploadImagePanel"): a page with the post's picture ("Picture": the holders of the
// avatar, the food table, the single picture and the meme picture with its four text labels, drawn by a
// PostImageConstructor), the caption button, the tag button with the tagged friends' badges, and the upload
// button, which takes taps once a caption was chosen. The panel manager sits on the page, so it hears the
// games only while the panel is shown.
class UploadImagePanelBuilder {
public:
    static constexpr int MemeTextLabels = 4;
    // The first food post's tutorial points at the caption button.
    static constexpr const char* HotspotPanel = "UploadImagePanel";
    static constexpr int CaptionHotspot = 0;

    // Builds the page `name` under `screen`; its comment drawer is set by the caller once built.
    static UploadImagePanelManager& Build(engine::Node& screen, const std::string& name,
                                          VLNavigationSystem& navigation);

private:
    static void BuildPicture(engine::Node& content, UploadImagePanelManager& manager);
};

}  // namespace vellora
