#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ServiceSlot.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupRecord.h"
#include "platform/views/View.h"
#include "platform/views/ViewEvent.h"

namespace engine {
class Node;
}

namespace platform {

// The views of the loaded scenes by category and name, and the popup templates by name. Scene builders
// register nodes; the game shows and hides views by name and takes popups from templates. Views of an unloaded
// scene drop out by themselves (their nodes are gone); a later registration of the same name replaces one.
// Main thread only.
class Views : public engine::ServiceSlot<Views> {
public:
    Views() = default;
    Views(const Views&) = delete;
    Views& operator=(const Views&) = delete;

    // --- scene builders
    // Makes `node` the view (category, name), with a View component added when it has none. The node's
    // activity now says whether it starts shown.
    View& Register(const std::string& category, const std::string& name, engine::Node& node);
    // Makes `node` the template `name`: it is deactivated for good and gets a Popup (and a View) when it has
    // none; the builder then adds the slots to the returned Popup. Instances are made beside the template.
    Popup& RegisterTemplate(const std::string& name, engine::Node& node);

    // --- the game
    // Animated unless `instant`. An unknown view is logged and nothing changes; a known one raises the view
    // event on every call, repeats included.
    void Show(const std::string& category, const std::string& name, bool instant = false);
    void Hide(const std::string& category, const std::string& name, bool instant = false);
    // False for an unknown view.
    bool IsVisible(const std::string& category, const std::string& name) const;
    // The view, for its shown, hidden and visibility hooks; nullptr when unknown.
    View* Find(const std::string& category, const std::string& name) const;
    // A fresh, hidden instance of the template, or null when the scene has no template of that name.
    engine::Ref<Popup> GetPopup(const std::string& templateName);

    engine::Event<const ViewEvent&> viewChanged;

    // --- tests and the headless driver
    // Keeps a record of every Show and Hide call and of every popup instance, also those gone, from now on
    // (until switched off). Off at first: a running game keeps no records.
    void SetRecording(bool recording) { recording_ = recording; }
    bool Recording() const { return recording_; }
    // The calls recorded.
    const std::vector<ViewCall>& Calls() const { return calls_; }
    // Every popup instance made while recording, in order; when not recording, only those still live.
    const std::vector<std::shared_ptr<PopupRecord>>& Popups() const { return popups_; }
    // Presses button `button` of the newest visible instance of the template, as a tap would: only a button that
    // is active and interactable. False when there is none to press.
    bool PressPopupButton(const std::string& templateName, std::size_t button);

private:
    void Change(const std::string& category, const std::string& name, ViewEventKind kind, bool instant);

    std::map<std::pair<std::string, std::string>, engine::Ref<View>> views_;
    std::map<std::string, engine::Ref<Popup>> templates_;
    std::vector<ViewCall> calls_;
    std::vector<std::shared_ptr<PopupRecord>> popups_;
    bool recording_ = false;
};

}  // namespace platform
