#pragma once
#include "account/onboarding/BioGenerator.h"
#include "account/onboarding/UsernameGenerator.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace vellora {

// The labels that show the chosen username and bio, once both are chosen.
class DisplayData : public engine::Component {
public:
    engine::Ref<UsernameGenerator> usernameGenerator;
    engine::Ref<BioGenerator> bioGenerator;
    engine::Ref<engine::Text> username;
    engine::Ref<engine::Text> bio;

protected:
    void Update() override;
};

}  // namespace vellora
