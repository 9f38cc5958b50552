#pragma once
#include <string>
#include <vector>

#include "account/signin/FormToast.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "shell/popups/MessagePopupManager.h"

namespace vellora {

// What an account form does with its button, animator and toast: a failure is shown one second later (the
// animator's "IsFailed", the toast, the button usable again), a success sets "IsSuccessful".
class FormFeedback {
public:
    static constexpr const char* IsFailed = "IsFailed";
    static constexpr const char* IsSuccessful = "IsSuccessful";
    static constexpr float FailureDelaySeconds = 1.0f;

    engine::Ref<MessagePopupManager> popupManager;
    engine::Ref<engine::Animator> animator;

    // Makes `button` non-interactive (a press starts a chain that a second press must not join).
    static void Disable(const engine::Ref<engine::Button>& button);
    static void Enable(const engine::Ref<engine::Button>& button);
    // The scene's toast, for a form built before it: the first MessagePopupManager loaded, or null.
    static engine::Ref<MessagePopupManager> SceneToast();
    static void SetInteractable(const std::vector<engine::Ref<engine::Button>>& buttons, bool interactable);

    // Logs `step` (what failed, never what was typed), then after a second, while `owner` lives: "IsFailed",
    // the toast and `button` usable again.
    void Fail(const engine::Object& owner, const std::string& form, const std::string& step, const FormToast& toast,
              engine::Ref<engine::Button> button) const;
    // The toast at once.
    void Show(const FormToast& toast) const;
    void Succeeded() const;
};

}  // namespace vellora
