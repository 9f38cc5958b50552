#pragma once
#include <functional>
#include <string>
#include <vector>

#include "account/onboarding/BioGenerator.h"
#include "account/onboarding/UsernameGenerator.h"
#include "account/profile/UserNameAndBioDrawerManager.h"
#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace vellora {

// Fills the drawer with generated usernames or bios; a choice is the player's at once, and the social profile's
// too (the username as display name, the bio as "bio").
class ProfileEditPanel : public engine::Component {
public:
    VLPlayerData* playerData = nullptr;
    engine::Ref<BioGenerator> bioGenerator;
    engine::Ref<UsernameGenerator> userNameGenerator;
    engine::Ref<UserNameAndBioDrawerManager> drawerManager;
    int noOfChoice = 4;
    std::vector<std::string> generatedData;

    void RefreshUserName();
    void RefreshBio();

private:
    // `noOfChoice` choices from `generate` into the drawer, whose done action gives the chosen one to `store`.
    void Offer(const std::function<std::string(int)>& generate, std::function<void(const std::string&)> store,
               std::function<void()> refresh);
};

}  // namespace vellora
