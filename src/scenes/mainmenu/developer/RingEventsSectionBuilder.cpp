/*
 * A labelled switch sets the active state of a host node, and the listener component on that node
 * comes and goes with it.
 */
#include "scenes/mainmenu/developer/RingEventsSectionBuilder.h"

#include "core/devtools/StackableEventsTesting.h"
#include "core/rings/StackableItemsSystem.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Toggle.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

void RingEventsSectionBuilder::Build(engine::Node& section, engine::Node&) {
    const Theme& look = Theme::Current();
    engine::Node& row = section.AddChild("Listen");
    UiFactory::Row(row, look.spacing.medium);
    engine::Node& label = row.AddChild("Label");
    UiFactory::Flexible(label, 1.0f, -1.0f);
    UiFactory::Label(label, "Listen to the first ring", TextStyle::Body, look.card.titleColor,
                     engine::TextAlignment::MiddleLeft);
    engine::Toggle& toggle = UiFactory::ToggleSwitch(row.AddChild("Switch"));

    engine::Node& host = section.AddChild("Listener");
    // Switched off before the component is added, so that the listener does not begin before the
    // toggle is used.
    host.SetActive(false);
    auto& listener = host.AddComponent<StackableEventsTesting>();
    toggle.onValueChanged.AddListener(engine::Guard(listener, [&listener, &host](bool on) {
        // The rings are made after the panels: the first is looked for when listening starts.
        if (!listener.timedRewardSystem) {
            // A system once found is kept. If the scene has none yet, the host is switched on all
            // the same and the next change of the toggle looks again.
            listener.timedRewardSystem = engine::Engine::Current().FindObjectOfType<StackableItemsSystem>();
        }
        host.SetActive(on);
    }));
}

}  // namespace vellora
