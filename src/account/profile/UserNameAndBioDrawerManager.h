#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "shell/widgets/SingleButtonSelector.h"

namespace vellora {

// The drawer of generated choices ("UsernameAndBioDrawerPanel"): four labels in a single-choice group, OK,
// refresh, and two ways to close it. While it is enabled the view "OverlayBackgroundPanel" shows behind it.
class UserNameAndBioDrawerManager : public engine::Component {
public:
    static constexpr const char* Category = "MainMenu";
    static constexpr const char* DrawerView = "UsernameAndBioDrawerPanel";
    static constexpr const char* OverlayView = "OverlayBackgroundPanel";

    engine::Ref<SingleButtonSelector> buttonSelector;
    engine::Ref<engine::Button> backgroundOverlayButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> refreshButton;
    std::vector<engine::Ref<engine::Text>> commentTexts;
    engine::Color textSelectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color textDeselectedColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::function<void(int)> OnSelected;
    // Kept across set-ups: OK without a new choice takes the one chosen last.
    int currentOption = 0;

    void SetUpDrawer(const std::vector<std::string>& data, std::function<void(int)> doneAction,
                     std::function<void()> refreshAction);
    void OnOptionSelected(int id);
    void OnSelectionDone();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Close();

    std::function<void()> refresh_;
    bool wired_ = false;
};

}  // namespace vellora
