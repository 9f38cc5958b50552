#pragma once
#include "account/onboardingpanels/SelectGenre.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace vellora {

// One genre of the genre view: a tap adds its genre to the choice or takes it out again. Its node's first child
// is its unselected face, the second its selected one.
class GenreButton : public engine::Component {
public:
    engine::Ref<engine::Button> m_Button;
    engine::Ref<SelectGenre> genreManager;
    int genreId = 0;
    bool genreSelected = false;
    // The glow shown only while selected; may be absent.
    engine::Ref<engine::Image> gradient;

    void OnButtonClick();
    void ToggleSelect(bool selected);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace vellora
