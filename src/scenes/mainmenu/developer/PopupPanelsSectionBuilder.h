#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace vellora {

// The developer panel's section of the two general popup panels and the radial carousel: every popup kind by
// name, each opening the panel filled by element id ("LM") or the one filled from data ("VL") on
// "PopupPanel", which is made on the main menu's `screen`; and below the list the carousel's tester.
class PopupPanelsSectionBuilder {
public:
    static constexpr const char* HostName = "PopupPanels";
    static constexpr const char* PanelName = "PopupPanel";
    static constexpr const char* KindsName = "PopupKinds";
    static constexpr const char* ElementsFile = "popuppanels/LMPopupPanel.json";
    static constexpr const char* DataFile = "popuppanels/VLPopupPanelData.json";

    static void Build(engine::Node& section, engine::Node& screen);
};

}  // namespace vellora
