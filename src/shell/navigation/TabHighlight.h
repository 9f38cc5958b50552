#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Color.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace platform {
struct ViewEvent;
}

namespace vellora {

// Shows which tab of a bar leads to the panel on screen: when one of `panels` starts to show, the tab whose view
// it is shows its highlight and its label in `selectedLabelColor`, and every other tab none; a panel no tab
// leads to leaves no tab highlighted. Shows of views outside `panels` (the bars, popups, toasts) change nothing.
class TabHighlight : public engine::Component {
public:
    struct Tab {
        std::string view;
        engine::Ref<engine::Node> highlight;
        engine::Ref<engine::Text> label;
    };

    std::string category;
    std::vector<std::string> panels;  // the views of `category` that take the screen
    std::vector<Tab> tabs;
    engine::Color labelColor;
    engine::Color selectedLabelColor;

    // The tab shown selected; -1 for none.
    int Selected() const { return selected_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void ViewChanged(const platform::ViewEvent& event);
    void Select(int tab);

    int selected_ = -1;
    engine::Subscription viewChanged_;
};

}  // namespace vellora
