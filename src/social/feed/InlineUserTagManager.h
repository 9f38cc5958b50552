#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/ui/Color.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

namespace vellora {

// The user links of a rich text (a caption's mentions): the link under the pointer takes the hover colour, and a
// tap on a link opens the profile of the user it names. Sits on the text's node.
class InlineUserTagManager : public engine::Component, public engine::PointerHandler {
public:
    bool doesColorChangeOnHover = true;
    engine::Color hoverColor{60.0f / 255.0f, 120.0f / 255.0f, 1.0f, 1.0f};

    bool isLinkHighlighted() const { return pCurrentLink != -1; }
    int HighlightedLink() const { return pCurrentLink; }

    bool TakesPointer() const override { return IsLive(); }
    void OnPointerClick(engine::Vector2 position) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnInstantiated(const engine::CloneMap& map) override { text_ = map.Remap(text_); }

private:
    void Restore();

    engine::Ref<engine::Text> text_;
    int pCurrentLink = -1;
    bool recoloured_ = false;
};

}  // namespace vellora
