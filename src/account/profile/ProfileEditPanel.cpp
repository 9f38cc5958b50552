/*
 * Offers generated usernames or bios and stores the one picked. Both refresh methods go through
 * Offer with their own generator, store function and refresh function. The last calls the same
 * method again, so a refresh press replaces the whole offer.
 */
#include "account/profile/ProfileEditPanel.h"

#include "core/services/GetSocialManager.h"
#include "engine/Guard.h"

namespace vellora {

void ProfileEditPanel::RefreshUserName() {
    Offer([this](int) { return userNameGenerator ? userNameGenerator->GenerateUsername() : std::string(); },
          [this](const std::string& username) {
              // Written to the player data first and read back from it, so the social profile gets
              // the name as the record holds it.
              playerData->username(username);
              GetSocialManager::Instance().UpdateUsername(playerData->username());
          },
          [this] { RefreshUserName(); });
}

void ProfileEditPanel::RefreshBio() {
    Offer([this](int i) { return bioGenerator ? bioGenerator->GenerateBio(i) : std::string(); },
          [this](const std::string& bio) {
              playerData->bio(bio);
              GetSocialManager::Instance().UpdateBio(playerData->bio());
          },
          [this] { RefreshBio(); });
}

void ProfileEditPanel::Offer(const std::function<std::string(int)>& generate,
                             std::function<void(const std::string&)> store, std::function<void()> refresh) {
    // Kept in a member because the done action runs later and looks the choice up here by index.
    generatedData.clear();
    for (int i = 0; i < noOfChoice; ++i) generatedData.push_back(generate(i));
    if (!drawerManager) return;
    drawerManager->SetUpDrawer(
        generatedData,
        engine::Guard(*this,
                      [this, store = std::move(store)](int choice) {
                          // The drawer's index is not tied to the size of this list: with four
                          // choices, 0 to 3 are stored and -1 or 4 is dropped.
                          if (!playerData || choice < 0 || choice >= static_cast<int>(generatedData.size())) return;
                          store(generatedData[static_cast<std::size_t>(choice)]);
                      }),
        engine::Guard(*this, std::move(refresh)));
}

}  // namespace vellora
