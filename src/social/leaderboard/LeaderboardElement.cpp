/*
 * Turns a board entry and its player's statistics into the element's texts, picture and profile
 * button. Apply first waits for the backend client, then requests the statistics, and Fill writes
 * them before the caller is told. The helpers above the methods replace missing or malformed
 * values with defaults, so Fill can draw from whatever the statistics hold.
 */
#include "social/leaderboard/LeaderboardElement.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "core/services/BeamableManager.h"
#include "core/util/StringUtility.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "social/profile/ViewUserProfile.h"

namespace vellora {

namespace {

// The shortest text that reads back as `value`, without a locale.
template <class T>
std::string Invariant(T value) {
    // The shortest form of a double takes at most 24 characters, so the buffer leaves ample room.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string();
}

// A key that is present with an empty value gives the empty text, not the fallback.
std::string Stat(const platform::BackendStats& stats, const std::string& key, const std::string& fallback = {}) {
    const auto found = stats.find(key);
    return found == stats.end() ? fallback : found->second;
}

// The picture number "Avatar" names; 0 when it is no number of the table.
std::size_t AvatarIndex(const std::string& text, std::size_t count) {
    // The whole text must be a number: "3x" and "" give 0. With 12 pictures "11" gives 11 and "12"
    // gives 0. The negative test comes before the unsigned cast, which would otherwise turn -1
    // into a huge value.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || value < 0 || static_cast<std::uint64_t>(value) >= count) {
        return 0;
    }
    return static_cast<std::size_t>(value);
}

}  // namespace

// Rounds down and compares strictly: 1000 stays "1000", 1999 becomes "1K" and 2,500,000 becomes
// "2M".
std::string LeaderboardElement::BeautifyCount(double n) {
    if (n > 1'000'000.0) return Invariant(std::floor(n / 1'000'000.0)) + "M";
    if (n > 1'000.0) return Invariant(std::floor(static_cast<float>(n) / 1'000.0f)) + "K";
    return Invariant(n);
}

// The entry and both callbacks are copied into the lambdas, since they are used after this call
// has returned. onFailed serves both stages, a client that does not come up and a failed
// statistics request.
void LeaderboardElement::Apply(const platform::LeaderboardEntry& entry, Done onDone, Failed onFailed) {
    BeamableManager::Instance().Init(
        engine::Guard(*this,
                      [this, entry, onDone, onFailed] {
                          BeamableManager::Instance().backendClient->GetStats(
                              "client", BeamableManager::PublicAccess, "player", entry.gamerTag,
                              engine::Guard(*this,
                                            [this, entry, onDone](const platform::BackendStats& stats) {
                                                // Filling comes before onDone because the board
                                                // takes onDone as the signal to start its next
                                                // entry.
                                                Fill(entry, stats);
                                                if (onDone) onDone();
                                            }),
                              onFailed);
                      }),
        onFailed);
}

// Points a copy's references at the copy's own parts; without this a row made from the template
// would write into the template's texts.
void LeaderboardElement::OnInstantiated(const engine::CloneMap& map) {
    userNameText = map.Remap(userNameText);
    rankText = map.Remap(rankText);
    scoreText = map.Remap(scoreText);
    levelText = map.Remap(levelText);
    avatarImage = map.Remap(avatarImage);
    profileButton = map.Remap(profileButton);
}

void LeaderboardElement::Fill(const platform::LeaderboardEntry& entry, const platform::BackendStats& stats) {
    // AvatarIndex falls back to 0, which is a valid index only while the table has an entry. A
    // missing "Avatar" counts as "1", while an unreadable one gives picture 0.
    if (avatarImage && !avatarIconData.empty()) {
        avatarImage->SetArtFile(avatarIconData[AvatarIndex(Stat(stats, "Avatar", "1"), avatarIconData.size())]);
    }
    if (levelText) levelText->SetText("Level " + StringUtility::EscapeRichText(Stat(stats, "Level")));
    if (userNameText) {
        const std::string alias = Stat(stats, "Alias");
        // Without an alias the placeholder stands alone, even for a verified player.
        userNameText->SetText(alias.empty() ? AnonName
                                            : StringUtility::EscapeRichText(alias) +
                                                  (Stat(stats, "Verified") == "1" ? " <sprite=0>" : ""));
    }
    if (rankText) rankText->SetText(std::to_string(entry.rank));
    if (scoreText) scoreText->SetText(BeautifyCount(entry.score));
    if (profileButton) {
        // An element can be filled again; clearing first keeps one tap from opening an earlier
        // player's profile too.
        profileButton->onClick.RemoveAllListeners();
        const std::string userId = Stat(stats, "GetSocialID");
        // Holds its own copy of the id and does not use the element.
        profileButton->onClick.AddListener([userId] {
            if (userId.empty()) return;
            platform::Views::Current().Hide("MainMenu", "StatsPanel");
            if (ViewUserProfile::Instance) ViewUserProfile::Instance->InitUserProfile(userId);
        });
    }
}

}  // namespace vellora
