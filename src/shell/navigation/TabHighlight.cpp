/*
 * Keeps a tab bar in line with the panel on screen. OnEnable works out the tab from what is
 * visible now, since shows made while it was disabled went unheard, then follows view events until
 * OnDisable drops the subscription. Both ways end in Select, which repaints every tab.
 */
#include "shell/navigation/TabHighlight.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"

namespace vellora {

void TabHighlight::OnEnable() {
    platform::Views& views = platform::Views::Current();
    int shown = -1;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // There is no break, so the last visible tab wins: with the views of tabs 1 and 3 both
        // visible, 3 is selected.
        if (views.IsVisible(category, tabs[i].view)) shown = static_cast<int>(i);
    }
    Select(shown);
    viewChanged_ = views.viewChanged.Subscribe([this](const platform::ViewEvent& event) { ViewChanged(event); });
}

void TabHighlight::OnDisable() { viewChanged_.Reset(); }

void TabHighlight::ViewChanged(const platform::ViewEvent& event) {
    if (event.kind != platform::ViewEventKind::Show) return;
    if (std::find(panels.begin(), panels.end(), event.name) == panels.end()) return;
    const auto tab = std::find_if(tabs.begin(), tabs.end(), [&event](const Tab& t) { return t.view == event.name; });
    Select(tab == tabs.end() ? -1 : static_cast<int>(tab - tabs.begin()));
}

void TabHighlight::Select(int tab) {
    selected_ = tab;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const bool selected = static_cast<int>(i) == tab;
        if (engine::Node* highlight = tabs[i].highlight.Get()) highlight->SetActive(selected);
        if (engine::Text* label = tabs[i].label.Get()) label->SetColor(selected ? selectedLabelColor : labelColor);
    }
}

void TabHighlight::OnInstantiated(const engine::CloneMap& map) {
    // Points a copied bar at its own highlights and labels instead of those it was copied from.
    for (Tab& tab : tabs) {
        tab.highlight = map.Remap(tab.highlight);
        tab.label = map.Remap(tab.label);
    }
}

}  // namespace vellora
