#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace vellora {

// One speaking character of the tutorial overlay: its rectangle, whose activity is its visibility, and the
// text of its speech bubble.
class TutorialCharacterUi : public engine::Component {
public:
    engine::Ref<engine::Node> rect;
    engine::Ref<engine::Text> bubbleText;

    bool Visible() const { return rect && rect->ActiveSelf(); }
    void SetVisible(bool visible) {
        if (rect) rect->SetActive(visible);
    }
    std::string BubbleText() const { return bubbleText ? bubbleText->GetText() : std::string(); }
    void SetBubbleText(std::string text) {
        if (bubbleText) bubbleText->SetText(std::move(text));
    }
};

}  // namespace vellora
