#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Text;

// A choice of one of a list of option texts. A tap opens the list of options over everything else, below the
// dropdown (above it when there is no room below), one row of the dropdown's size each: a tap on an option
// chooses it, a tap anywhere else closes the list. The dropdown is hit through a graphic on its node or below
// it (its image, which callers may colour); its caption text shows the chosen option.
class Dropdown : public Component, public PointerHandler {
public:
    // The sorting order of the open list's canvas.
    static constexpr int ListSortingOrder = 30000;

    // Raised with the new index whenever the value changes.
    Event<int> onValueChanged;

    const std::vector<std::string>& Options() const { return options_; }
    // The value keeps its index where the new options still have it, else moves to the last (0 for none),
    // without raising onValueChanged.
    void SetOptions(std::vector<std::string> options);
    int Value() const { return value_; }
    // Clamped to the options.
    void SetValue(int value);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    void SetCaptionText(Text* caption);

    // The list's root node ("<dropdown's name> List", in the dropdown's scene) while it is open; nullptr when
    // closed. Its rows are "Item 0", "Item 1", … with a "Label" each.
    Node* List() const { return list_.Get(); }
    bool IsExpanded() const { return List() != nullptr; }
    // Opens the list; nothing when it is open, when there are no options or while the dropdown is not live.
    void Show();
    void Hide();

    bool TakesPointer() const override;
    void OnPointerClick(Vector2 position) override;

protected:
    void OnDisable() override;
    void OnInstantiated(const CloneMap& map) override;

private:
    int Clamped(int value) const;
    void ShowValue();

    std::vector<std::string> options_;
    int value_ = 0;
    bool interactable_ = true;
    Ref<Text> caption_;
    Ref<Node> list_;
};

}  // namespace engine
