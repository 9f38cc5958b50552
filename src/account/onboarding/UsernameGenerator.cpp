/*
 * Builds usernames from random parts and carries the chosen one onward. AssignUsernameList fills
 * two parallel holders, words and hashtag texts, and AssignUsernames draws from them for the
 * buttons. Each genre word drawn also records its hashtag text, so that OnButtonClick can find the
 * hashtags by button number. The label on the button is the only copy of a username before it is
 * chosen.
 */
#include "account/onboarding/UsernameGenerator.h"

#include "account/onboarding/HashtagText.h"
#include "account/onboarding/ListDraw.h"
#include "core/services/GetSocialManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/views/Views.h"

namespace vellora {

namespace {

constexpr const char* Category = "WelcomeScreen";

int Draw(std::size_t count) { return engine::Random::Current().NextInt(0, static_cast<int>(count)); }

}  // namespace

// With IdCharacters 5, "1234567" gives "34567" and "123" stays "123".
std::string UsernameGenerator::IdSuffix(const std::string& id) {
    return id.size() <= IdCharacters ? id : id.substr(id.size() - IdCharacters);
}

void UsernameGenerator::Start() {
    ChoiceButtons::Wire(
        usernameBut, randomBut, *this, [this](int button) { OnButtonClick(button); }, [this] { AssignUsernames(); });
}

void UsernameGenerator::AssignUsernameList(const std::vector<int>& selectedGenres) {
    usernameHolder.clear();
    hashtagHolder.clear();
    for (int genre : selectedGenres) {
        // Without a container every genre is skipped; the buttons are still filled, with usernames
        // that lack a genre word.
        if (!usernameContainer || genre < 0 || static_cast<std::size_t>(genre) >= usernameContainer->GenreList.size()) {
            engine::Log::Warning("The genre " + std::to_string(genre) + " has no username words");
            continue;
        }
        const auto& item = usernameContainer->GenreList[static_cast<std::size_t>(genre)];
        // Both holders grow together, so one list index serves both; GenreWord relies on it.
        usernameHolder.push_back(item.Username);
        hashtagHolder.push_back(item.Hastages);
    }
    AssignUsernames();
}

void UsernameGenerator::AssignUsernames() {
    // Must come before the drawing: GenreWord appends, and entries left from an earlier fill would
    // shift the match between entry and button.
    usernameHashtags.clear();
    for (const auto& button : usernameBut) ChoiceButtons::SetLabel(button, GenerateUsername());
}

std::string UsernameGenerator::GenerateUsername() {
    auto& random = engine::Random::Current();
    for (int index = 0; index < static_cast<int>(order.size()); ++index) {
        const int j = random.NextInt(0, index);
        std::swap(order[static_cast<std::size_t>(j)], order[static_cast<std::size_t>(index)]);
    }
    std::string username;
    // The parts are joined in the shuffled order: prefix "Red", punctuation "_" and word "Fox" in
    // that order, with the id "1234567", give "Red_Fox#34567".
    for (const auto& part : order) {
        if (part == "punctuations") username += Punctuation();
        if (part == "username") username += GenreWord();
        if (part == "prefix") username += Prefix();
    }
    return username + "#" + IdSuffix(GetSocialManager::Instance().User().id);
}

std::string UsernameGenerator::Punctuation() {
    return punctuations.empty() ? std::string() : punctuations[static_cast<std::size_t>(Draw(punctuations.size()))];
}

std::string UsernameGenerator::GenreWord() {
    const auto pick = ListDraw::From(ListDraw::Of(usernameHolder));
    if (!pick) {
        // An empty text stands in for the missing word, so that the entries of later buttons keep
        // their places.
        usernameHashtags.emplace_back();
        return {};
    }
    randomIndex = static_cast<int>(pick->entry);
    // The word's own indices fit here because the loader refuses hashtag texts that are not
    // parallel to the words.
    usernameHashtags.push_back(hashtagHolder[pick->list][pick->entry]);
    return usernameHolder[pick->list][pick->entry];
}

std::string UsernameGenerator::Prefix() {
    if (!prefixContainer) return {};
    const ListDraw::Lists lists{&prefixContainer->Adjective, &prefixContainer->Colors, &prefixContainer->Nationalities};
    const auto pick = ListDraw::From(lists);
    return pick ? (*lists[pick->list])[pick->entry] : std::string();
}

void UsernameGenerator::OnButtonClick(int buttonNum) {
    if (buttonNum < 0 || static_cast<std::size_t>(buttonNum) >= usernameBut.size()) {
        engine::Log::Warning("There is no username button " + std::to_string(buttonNum));
        return;
    }
    const auto button = static_cast<std::size_t>(buttonNum);
    selectedUsername = ChoiceButtons::Label(usernameBut[button]);
    // A button without a recorded text gets no hashtags rather than an access past the end.
    selectedHashtags = button < usernameHashtags.size() ? HashtagText::Split(usernameHashtags[button])
                                                        : std::vector<std::string>();
    if (playerData) {
        playerData->username(selectedUsername);
    } else {
        engine::Log::Error("The username generator has no player data to keep the username in");
    }
    GetSocialManager::Instance().UpdateUsername(selectedUsername);
    // Raised only after the username and its hashtags are set, so listeners can read both, and
    // before the views change.
    UsernameChosen.Invoke();
    auto& views = platform::Views::Current();
    views.Hide(Category, "UsernameSelectionPanel");
    views.Show(Category, "BioSelectonPanel");
}

}  // namespace vellora
