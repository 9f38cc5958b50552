#pragma once
#include <string>
#include <vector>

#include "account/gate/AuthenticationHelper.h"
#include "account/gate/WelcomeViews.h"
#include "core/OnlineServicesFixture.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "shell/popups/MessagePopupManager.h"

namespace testsupport {

// The welcome screen's account world: both local services behind their gateways (the backend ready with its
// guest account), the coordinator that hosts the forms' delayed actions, the welcome views, and the toast.
class SignInTest : public OnlineServicesTest {
protected:
    SignInTest() {
        auto& views = platform::Views::Current();
        views.SetRecording(true);
        engine::Scene& scene = TestScene();
        scene.CreateRoot("Coordinator").AddComponent<vellora::AuthenticationHelper>();
        for (const char* view : {vellora::WelcomeViews::LoginPanel, vellora::WelcomeViews::SignUpPanel,
                                 vellora::WelcomeViews::ForgetPasswordPanel, vellora::WelcomeViews::GenderSelectionPanel,
                                 vellora::WelcomeViews::AnonymousReminderPanel,
                                 vellora::WelcomeViews::CloudDataSyncPanel,
                                 vellora::WelcomeViews::GenreSelectionPanel,
                                 vellora::WelcomeViews::UsernameSelectionPanel}) {
            views.Register(vellora::WelcomeViews::Category, view, scene.CreateRoot(view));
        }
        engine::Node& panel = scene.CreateRoot("Toast");
        panel.SetActive(false);
        views.Register(vellora::MessagePopupManager::ViewCategory, vellora::MessagePopupManager::ViewName, panel);
        toast = &panel.AddComponent<vellora::MessagePopupManager>();
        toast->popupHeader = &panel.AddChild("Header").AddComponent<engine::Text>();
        toast->popupBody = &panel.AddChild("Body").AddComponent<engine::Text>();
        toast->popupImage = &panel.AddChild("Icon").AddComponent<engine::Image>();
        toast->successSprite = "success";
        toast->warningSprite = "warning";
        toast->errorSprite = "error";
        BackendAccount();
        StartedSocial();
    }

    // A field, a button or an animator on a new node under `parent`.
    static engine::InputField& Field(engine::Node& parent, const std::string& name) {
        return parent.AddChild(name).AddComponent<engine::InputField>();
    }
    static engine::Button& Press(engine::Node& parent, const std::string& name) {
        return parent.AddChild(name).AddComponent<engine::Button>();
    }

    // The toast showing now, as "kind|head|body" (kind by its icon); empty when none shows.
    std::string Toast() const {
        if (!platform::Views::Current().IsVisible(vellora::MessagePopupManager::ViewCategory,
                                                  vellora::MessagePopupManager::ViewName)) {
            return "";
        }
        return toast->popupImage->Sprite() + "|" + toast->popupHeader->GetText() + "|" + toast->popupBody->GetText();
    }
    // The welcome views shown so far, in order.
    static std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const auto& call : platform::Views::Current().Calls()) {
            if (call.kind == platform::ViewEventKind::Show && call.category == vellora::WelcomeViews::Category) {
                shown.push_back(call.name);
            }
        }
        return shown;
    }
    // An account with `email` and `password` on another device.
    void Registered(const std::string& email, const std::string& password) {
        OtherBackend(email).RegisterEmail(email, password, {}, {});
        Settle();
    }

    vellora::MessagePopupManager* toast = nullptr;
};

}  // namespace testsupport
