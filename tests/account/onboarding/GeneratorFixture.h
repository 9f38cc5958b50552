#pragma once
#include <memory>
#include <string>
#include <vector>

#include "account/onboarding/Bio_Container.h"
#include "account/onboarding/ChoiceButtons.h"
#include "account/onboarding/Prefix_Container.h"
#include "account/onboarding/UsernamesContainer.h"
#include "core/OnlineServicesFixture.h"
#include "core/data/DataFolder.h"
#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"

namespace testsupport {

// The generators' world: the social service's current user (whose id ends each username), the two welcome
// views they switch, a seeded random source, the player's data and the shipped word lists.
class GeneratorTest : public OnlineServicesTest {
protected:
    GeneratorTest() {
        scope.Use<engine::Random>(random);
        StartedSocial();
        auto& views = platform::Views::Current();
        views.SetRecording(true);
        for (const char* view : {"UsernameSelectionPanel", "BioSelectonPanel"}) {
            views.Register("WelcomeScreen", view, TestScene().CreateRoot(view));
        }
    }

    struct Panel {
        vellora::ChoiceButtons::Buttons choices;
        engine::Ref<engine::Button> redraw;
    };
    // Four choice buttons and a redraw button, each with a label below it, under a new root `name`.
    Panel MakePanel(const std::string& name) {
        engine::Node& root = TestScene().CreateRoot(name);
        const auto button = [&root](const std::string& node) -> engine::Button& {
            engine::Node& face = root.AddChild(node);
            face.AddChild("Label").AddComponent<engine::Text>();
            return face.AddComponent<engine::Button>();
        };
        Panel panel;
        for (int i = 0; i < 4; ++i) panel.choices.emplace_back(&button("Choice" + std::to_string(i)));
        panel.redraw = &button("Shuffle");
        return panel;
    }
    static std::vector<std::string> Labels(const vellora::ChoiceButtons::Buttons& buttons) {
        std::vector<std::string> labels;
        for (const auto& button : buttons) labels.push_back(vellora::ChoiceButtons::Label(button));
        return labels;
    }
    std::string UserId() const { return social->CurrentUser().id; }
    // The Show and Hide calls of the welcome views so far, as "Show Name".
    static std::vector<std::string> ViewCalls() {
        std::vector<std::string> calls;
        for (const auto& call : platform::Views::Current().Calls()) {
            calls.push_back((call.kind == platform::ViewEventKind::Show ? "Show " : "Hide ") + call.name);
        }
        return calls;
    }

    std::shared_ptr<engine::SeededRandom> random = std::make_shared<engine::SeededRandom>(7);
    vellora::VLPlayerData playerData;
    const vellora::UsernamesContainer usernames =
        vellora::UsernamesContainer::Load(vellora::DataFolder::Find() / vellora::UsernamesContainer::DataFile);
    const vellora::Prefix_Container prefixes =
        vellora::Prefix_Container::Load(vellora::DataFolder::Find() / vellora::Prefix_Container::DataFile);
    const vellora::Bio_Container bios =
        vellora::Bio_Container::Load(vellora::DataFolder::Find() / vellora::Bio_Container::DataFile);
};

}  // namespace testsupport
