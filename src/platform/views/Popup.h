#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace platform {

struct PopupRecord;
class View;

// A popup made from a template: ordered label, image and button slots that the game fills, shown and hidden
// with the animation of the View on the same node. Scene builders make the template (Views::RegisterTemplate)
// and add its slots in order; Views::GetPopup gives fresh instances. An instance is destroyed at the end of the
// frame in which its hide completes, so a handle kept to it then reads as null and never reaches a later popup.
class Popup : public engine::Component {
public:
    using Action = std::function<void()>;

    Popup() = default;
    // A copy (an instance) keeps the template's slots, re-pointed into the copy by OnInstantiated.
    Popup(const Popup& other);

    // --- the template's slots, in order (scene builders); each must lie in the template's subtree
    void AddLabelSlot(engine::Text& label);
    void AddImageSlot(engine::Image& image);
    void AddButtonSlot(engine::Button& button);

    const std::string& TemplateName() const { return templateName_; }
    std::size_t LabelCount() const { return labels_.size(); }
    std::size_t ImageCount() const { return images_.size(); }
    std::size_t ButtonCount() const { return buttons_.size(); }

    // Slot i gets text i; texts beyond the slots are dropped, and slots beyond the texts keep their own text.
    void SetLabels(const std::vector<std::string>& texts);
    // Slot i gets sprite i, by the same rule.
    void SetImages(const std::vector<std::string>& sprites);
    // The same with pictures that are art files (as engine::Image::SetArtFile takes) rather than sprite names.
    void SetImageFiles(const std::vector<std::string>& files);
    // Switches image slot `index` on or off; an index outside the slots is logged and changes nothing.
    void SetImageActive(std::size_t index, bool active);
    // Button i runs action i (an empty action: nothing); the actions of an earlier call are removed first, and
    // buttons beyond the actions run nothing.
    void SetButtonActions(std::vector<Action> actions);
    // Button slot `index`, or nullptr outside the slots.
    engine::Button* Button(std::size_t index) const;

    void Show();
    void Hide();
    bool IsVisible() const;

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    friend class Views;

    // Makes this copy a live instance: it is recorded in `record` and destroys its node once hidden.
    void BecomeInstance(std::shared_ptr<PopupRecord> record);
    View& GetView() const;

    std::string templateName_;
    std::vector<engine::Ref<engine::Text>> labels_;
    std::vector<engine::Ref<engine::Image>> images_;
    std::vector<engine::Ref<engine::Button>> buttons_;
    std::vector<engine::Event<>::ListenerId> actionIds_;  // per button, 0 for none
    std::shared_ptr<PopupRecord> record_;
    engine::Subscription hiddenSubscription_;
};

}  // namespace platform
