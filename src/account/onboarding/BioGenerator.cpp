/*
 * Fills the bio buttons with random draws and passes the chosen text on to the player's record,
 * the social profile and the end of onboarding. AssignBioList must run first, since it loads the
 * lists that Recommend filters and GenerateBio draws from. A newly chosen username repeats the
 * filtering and refills the buttons.
 */
#include "account/onboarding/BioGenerator.h"

#include "account/onboarding/ListDraw.h"
#include "core/services/GetSocialManager.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace vellora {

namespace {

constexpr std::size_t RecommendedButtons = 2;
constexpr std::size_t LeastRecommended = 3;

// The result serves as an index, so count must be above zero.
int Draw(std::size_t count) { return engine::Random::Current().NextInt(0, static_cast<int>(count)); }

}  // namespace

void BioGenerator::Start() {
    ChoiceButtons::Wire(
        bioButton, randomBut, *this, [this](int button) { OnButtonClick(button); }, [this] { AssignBios(); });
}

void BioGenerator::AssignBioList(const std::vector<int>& selectedGenres) {
    bioHolder.clear();
    hashtagHolder.clear();
    const std::size_t lists = bioContainer ? bioContainer->BioList.size() : 0;
    // Pushes to both holders together, so that the same pair of indexes finds a bio and its
    // hashtags.
    const auto take = [&](std::size_t genre) {
        bioHolder.push_back(bioContainer->BioList[genre].Bio);
        hashtagHolder.push_back(bioContainer->BioList[genre].Hastages);
    };
    for (int genre : selectedGenres) {
        if (genre >= 0 && static_cast<std::size_t>(genre) < lists) take(static_cast<std::size_t>(genre));
    }
    if (bioHolder.empty()) {
        for (std::size_t genre = 0; genre < lists; ++genre) take(genre);
    }
    if (usernameGenerator) {
        usernameChosen_ = usernameGenerator->UsernameChosen.Subscribe([this] {
            Recommend();
            AssignBios();
        });
    }
    Recommend();
    AssignBios();
}

void BioGenerator::Recommend() {
    recommendedBios.clear();
    if (!usernameGenerator) return;
    const auto& hashtags = usernameGenerator->selectedHashtags;
    for (std::size_t i = 0; i < bioHolder.size(); ++i) {
        for (std::size_t j = 0; j < bioHolder[i].size(); ++j) {
            for (const auto& hashtag : hashtags) {
                // A bio is added once per matching hashtag, so one that matches two is twice as
                // likely to be drawn. Repeats also count towards LeastRecommended: a single bio
                // with three matches is enough.
                if (hashtagHolder[i][j].find(hashtag) != std::string::npos) recommendedBios.push_back(bioHolder[i][j]);
            }
        }
    }
}

void BioGenerator::AssignBios() {
    for (std::size_t index = 0; index < bioButton.size(); ++index) {
        ChoiceButtons::SetLabel(bioButton[index], GenerateBio(static_cast<int>(index)));
    }
}

std::string BioGenerator::GenerateBio(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < RecommendedButtons && recommendedBios.size() >= LeastRecommended) {
        randomIndex = Draw(recommendedBios.size());
        return recommendedBios[static_cast<std::size_t>(randomIndex)];
    }
    // Draws over all held lists; with nothing to draw the button gets an empty label.
    const auto pick = ListDraw::From(ListDraw::Of(bioHolder));
    if (!pick) return {};
    randomIndex = static_cast<int>(pick->entry);
    return bioHolder[pick->list][pick->entry];
}

void BioGenerator::OnButtonClick(int buttonNumber) {
    if (buttonNumber < 0 || static_cast<std::size_t>(buttonNumber) >= bioButton.size()) {
        engine::Log::Warning("There is no bio button " + std::to_string(buttonNumber));
        return;
    }
    // The label is the source of the choice, as the draws behind each button are not recorded.
    selectedBio = ChoiceButtons::Label(bioButton[static_cast<std::size_t>(buttonNumber)]);
    if (!playerData) {
        engine::Log::Error("The bio generator has no player data to keep the bio in");
        return;
    }
    playerData->bio(selectedBio);
    GetSocialManager::Instance().UpdateBio(playerData->bio());
    // Disabled before onboarding is completed, so a second click cannot complete it again.
    for (const auto& button : bioButton) {
        if (button) button->SetInteractable(false);
    }
    if (completeOnboarding) {
        completeOnboarding(*playerData);
    } else {
        engine::Log::Error("The bio generator has nothing to end onboarding with");
    }
}

}  // namespace vellora
