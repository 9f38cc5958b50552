/*
 * Routes hotspot clicks from the event bus to the button or event filed under a panel name and an
 * index. The subscription lasts from OnEnable to OnDisable. Buttons and events are looked up in
 * separate maps, so a missing entry in one does not hold back the other.
 */
#include "shell/tutorial/TutorialEventHandler.h"

#include "core/events/EventManager.h"
#include "engine/ui/Button.h"

namespace vellora {

void TutorialEventHandler::OnEnable() {
    // Without a bus at this moment nothing is subscribed, and the next try comes with the next
    // enable.
    if (EventManager* bus = EventManager::Instance()) {
        hotspotClicked_ = bus->OnHotspotClicked.Subscribe(
            [this](std::string panelName, int hotspotIndex, HotspotCallType callType) {
                OnHotspotClicked(panelName, hotspotIndex, callType);
            });
    }
}

void TutorialEventHandler::OnDisable() { hotspotClicked_.Reset(); }

void TutorialEventHandler::OnHotspotClicked(const std::string& panelName, int hotspotIndex,
                                            HotspotCallType callType) {
    if (callType == HotspotCallType::OnClick || callType == HotspotCallType::Both) {
        PressButton(panelName, hotspotIndex);
    }
    if (callType == HotspotCallType::OnEvent || callType == HotspotCallType::Both) {
        RaiseEvent(panelName, hotspotIndex);
    }
}

void TutorialEventHandler::PressButton(const std::string& panelName, int hotspotIndex) {
    // find adds no empty entry for an unknown panel, as operator[] would.
    auto panel = sceneHotspotIdButton.find(panelName);
    if (panel == sceneHotspotIdButton.end()) return;
    auto entry = panel->second.find(hotspotIndex);
    if (entry == panel->second.end()) return;
    if (engine::Button* button = entry->second.Get()) button->Press();
}

void TutorialEventHandler::RaiseEvent(const std::string& panelName, int hotspotIndex) {
    auto panel = sceneHotspotIdEvent.find(panelName);
    if (panel == sceneHotspotIdEvent.end()) return;
    auto entry = panel->second.find(hotspotIndex);
    if (entry != panel->second.end()) entry->second.Invoke();
}

}  // namespace vellora
