#pragma once
#include <map>
#include <string>

#include "core/events/HotspotCallType.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Button;
}

namespace vellora {

// Turns a tap on a tutorial hotspot into what the scene bound to it: a press of the real control under the
// hotspot, an event, or both. The scene fills the maps (panel name, then hotspot index); it listens to the
// event bus's hotspot channel while enabled.
class TutorialEventHandler : public engine::Component {
public:
    std::map<std::string, std::map<int, engine::Ref<engine::Button>>> sceneHotspotIdButton;
    std::map<std::string, std::map<int, engine::Event<>>> sceneHotspotIdEvent;

    // OnClick presses the button, OnEvent raises the event, Both does the one and then the other, None does
    // nothing; what has no entry is skipped.
    void OnHotspotClicked(const std::string& panelName, int hotspotIndex, HotspotCallType callType);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PressButton(const std::string& panelName, int hotspotIndex);
    void RaiseEvent(const std::string& panelName, int hotspotIndex);

    engine::Subscription hotspotClicked_;
};

}  // namespace vellora
