/*
 * Fills and runs popups that are copied from a template. Copying goes in steps: the copy
 * constructor takes over slot references that still point into the template, OnInstantiated turns
 * them to the copy's own nodes, and BecomeInstance then attaches the record and the clean-up after
 * hiding. The setters write to the slots that still exist and, on an instance, put what they were
 * given into the record. Showing and hiding are left to the View on the same node.
 */
#include "platform/views/Popup.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/PopupRecord.h"
#include "platform/views/View.h"

namespace platform {

namespace {

// A slot outside the template would be shared by every instance instead of copied with it.
template <class T>
bool AddSlot(const engine::Node& root, T& slot, std::vector<engine::Ref<T>>& slots, const char* kind) {
    const engine::Node& node = slot.GetNode();
    // The root itself is accepted, so a component on the template's own node can be a slot.
    if (&node != &root && !root.IsAncestorOf(node)) {
        engine::Log::Error(std::string("Popup template ") + root.Name() + ": the " + kind + " slot " + node.Name() +
                           " lies outside the template and was not added");
        return false;
    }
    slots.emplace_back(slot);
    return true;
}

template <class T>
void Remap(std::vector<engine::Ref<T>>& slots, const engine::CloneMap& map) {
    for (auto& slot : slots) slot = map.Remap(slot);
}

}  // namespace

// Listener ids belong to the original's buttons, so the copy starts with a 0 for each button,
// three zeros for three buttons. The record and the hide subscription are not copied either;
// BecomeInstance sets them for each instance.
Popup::Popup(const Popup& other)
    : Component(other),
      templateName_(other.templateName_),
      labels_(other.labels_),
      images_(other.images_),
      buttons_(other.buttons_),
      actionIds_(other.buttons_.size(), 0) {}

void Popup::AddLabelSlot(engine::Text& label) { AddSlot(GetNode(), label, labels_, "label"); }

void Popup::AddImageSlot(engine::Image& image) { AddSlot(GetNode(), image, images_, "image"); }

void Popup::AddButtonSlot(engine::Button& button) {
    // actionIds_ grows only with an accepted button, which keeps both vectors the same length;
    // SetButtonActions uses one index for the two.
    if (AddSlot(GetNode(), button, buttons_, "button")) actionIds_.push_back(0);
}

void Popup::SetLabels(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size() && i < labels_.size(); ++i) {
        if (engine::Text* label = labels_[i].Get()) label->SetText(texts[i]);
    }
    if (record_) record_->labels = texts;
}

void Popup::SetImages(const std::vector<std::string>& sprites) {
    for (std::size_t i = 0; i < sprites.size() && i < images_.size(); ++i) {
        if (engine::Image* image = images_[i].Get()) image->SetSprite(sprites[i]);
    }
    if (record_) record_->images = sprites;
}

void Popup::SetImageFiles(const std::vector<std::string>& files) {
    for (std::size_t i = 0; i < files.size() && i < images_.size(); ++i) {
        if (engine::Image* image = images_[i].Get()) image->SetArtFile(files[i]);
    }
    if (record_) record_->images = files;
}

void Popup::SetImageActive(std::size_t index, bool active) {
    engine::Image* image = index < images_.size() ? images_[index].Get() : nullptr;
    if (!image) {
        engine::Log::Warning("Popup " + templateName_ + " has no image slot " + std::to_string(index));
        return;
    }
    image->GetNode().SetActive(active);
}

// The loop runs over the buttons, not the actions, so that buttons without a new action also lose
// their old one. With two buttons and three actions the third action is dropped, yet the record
// counts 3.
void Popup::SetButtonActions(std::vector<Action> actions) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        engine::Button* button = buttons_[i].Get();
        if (!button) continue;
        // Without this removal a second call would leave the button running both the old and the
        // new action.
        if (actionIds_[i] != 0) button->onClick.RemoveListener(actionIds_[i]);
        actionIds_[i] = 0;
        if (i < actions.size() && actions[i]) actionIds_[i] = button->onClick.AddListener(std::move(actions[i]));
    }
    if (record_) record_->buttonActions = actions.size();
}

engine::Button* Popup::Button(std::size_t index) const {
    return index < buttons_.size() ? buttons_[index].Get() : nullptr;
}

void Popup::Show() {
    if (record_) record_->shown = true;
    GetView().Show(false);
}

void Popup::Hide() {
    // Marked when the hide is asked for, so the record can say hidden while IsVisible is still
    // true during the animation.
    if (record_) record_->hidden = true;
    GetView().Hide(false);
}

bool Popup::IsVisible() const { return GetView().IsVisible(); }

void Popup::OnInstantiated(const engine::CloneMap& map) {
    Remap(labels_, map);
    Remap(images_, map);
    Remap(buttons_, map);
}

// The record must not be null. The node's destruction hangs on the View's hidden event, which is
// raised when the hide of a visible view completes, not when it starts.
void Popup::BecomeInstance(std::shared_ptr<PopupRecord> record) {
    record_ = std::move(record);
    record_->instance = engine::Ref<Popup>(*this);
    hiddenSubscription_ = GetView().hidden.Subscribe([this] { engine::Engine::Current().Destroy(GetNode()); });
}

// A node without a View gets one at first use, so callers need no null check.
View& Popup::GetView() const {
    if (auto* view = GetNode().GetComponent<View>()) return *view;
    return GetNode().AddComponent<View>();
}

}  // namespace platform
