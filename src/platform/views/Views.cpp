/*
 * Keeps views and popup templates under their names and turns calls by name into calls on the
 * components. Show and Hide share one path that records the call, moves the view and then raises
 * viewChanged. GetPopup copies a template's node, gives the copy a record and hands out a
 * reference; PressPopupButton later searches those records for a popup to press. The maps hold
 * references that read as null once their object is gone, so lookups check for that as well as for
 * a missing name.
 */
#include "platform/views/Views.h"

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"

namespace platform {

View& Views::Register(const std::string& category, const std::string& name, engine::Node& node) {
    View* view = node.GetComponent<View>();
    if (!view) view = &node.AddComponent<View>();
    view->Adopt();
    views_[{category, name}] = engine::Ref<View>(*view);
    return *view;
}

Popup& Views::RegisterTemplate(const std::string& name, engine::Node& node) {
    // Must come before Adopt, which reads the node's activity: the template's View is then taken
    // as hidden, and every copy inherits that state and starts hidden.
    node.SetActive(false);
    if (View* view = node.GetComponent<View>()) {
        view->Adopt();
    } else {
        node.AddComponent<View>().Adopt();
    }
    Popup* popup = node.GetComponent<Popup>();
    if (!popup) popup = &node.AddComponent<Popup>();
    // The copy constructor passes this name on to the instances.
    popup->templateName_ = name;
    templates_[name] = engine::Ref<Popup>(*popup);
    return *popup;
}

void Views::Show(const std::string& category, const std::string& name, bool instant) {
    Change(category, name, ViewEventKind::Show, instant);
}

void Views::Hide(const std::string& category, const std::string& name, bool instant) {
    Change(category, name, ViewEventKind::Hide, instant);
}

void Views::Change(const std::string& category, const std::string& name, ViewEventKind kind, bool instant) {
    View* view = Find(category, name);
    // Recorded before the unknown view is turned away, so failed calls appear too, with known set
    // to false.
    if (recording_) {
        calls_.push_back({category, name, kind, instant, view != nullptr, engine::Time::FrameCount(),
                          engine::Clock::Current().UtcTicks()});
    }
    if (!view) {
        engine::Log::Warning(std::string(kind == ViewEventKind::Show ? "Show" : "Hide") + ": no view " + name +
                             " in category " + category);
        return;
    }
    if (kind == ViewEventKind::Show) {
        view->Show(instant);
    } else {
        view->Hide(instant);
    }
    // Raised after the view has changed, so a listener to a Show finds it visible; after an
    // animated Hide it normally still is, until the fade ends. The event carries the name without
    // the category.
    viewChanged.Invoke(ViewEvent{name, kind});
}

bool Views::IsVisible(const std::string& category, const std::string& name) const {
    View* view = Find(category, name);
    return view && view->IsVisible();
}

View* Views::Find(const std::string& category, const std::string& name) const {
    auto it = views_.find({category, name});
    return it == views_.end() ? nullptr : it->second.Get();
}

engine::Ref<Popup> Views::GetPopup(const std::string& templateName) {
    auto it = templates_.find(templateName);
    Popup* original = it == templates_.end() ? nullptr : it->second.Get();
    if (!original) return {};
    engine::Node& templateNode = original->GetNode();
    engine::Engine& engine = engine::Engine::Current();
    engine::Node* parent = templateNode.Parent();
    engine::Scene* scene = templateNode.GetScene();
    // The copy goes under the template's parent or, for a template at the top, into its scene;
    // with neither there is no place for it.
    if (!parent && !scene) {
        engine::Log::Error("Popup template " + templateName + " is in no scene; no instance was made");
        return {};
    }
    engine::Node& copy = parent ? engine.Instantiate(templateNode, *parent) : engine.Instantiate(templateNode, *scene);
    Popup* popup = copy.GetComponent<Popup>();
    auto record = std::make_shared<PopupRecord>();
    record->templateName = templateName;
    record->frame = engine::Time::FrameCount();
    record->utcTicks = engine::Clock::Current().UtcTicks();
    // Without recording, records of destroyed popups are dropped here, each time a new one is
    // made, so the list does not grow with every popup: of three records with two popups gone, one
    // stays and the new one joins it. While recording, all are kept.
    if (!recording_) std::erase_if(popups_, [](const auto& kept) { return !kept->instance; });
    // The list takes its share of the record first, because the next line moves the pointer away.
    popups_.push_back(record);
    popup->BecomeInstance(std::move(record));
    return engine::Ref<Popup>(*popup);
}

bool Views::PressPopupButton(const std::string& templateName, std::size_t button) {
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it) {
        Popup* popup = (*it)->instance.Get();
        if ((*it)->templateName != templateName || !popup || !popup->IsVisible()) continue;
        engine::Button* target = popup->Button(button);
        // The search ends at the newest visible instance: if its button cannot be pressed, the
        // answer is false and older instances are not tried.
        if (!target || !target->TakesPointer()) return false;
        // The button's action may call GetPopup and change popups_, which can invalidate the
        // iterator, so the function returns without touching it again.
        target->Press();
        return true;
    }
    return false;
}

}  // namespace platform
