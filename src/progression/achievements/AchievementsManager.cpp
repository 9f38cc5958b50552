/*
 * Keeps the achievement definitions and tests a player's counters against them. Open reads the
 * kept file; RemoteConfigLoaded passes the remote text to UpdateAchievements, which swaps in a
 * file of higher version and has Keep write it. Player events reach CheckAchievements, which only
 * records that a scan was asked for. Matching itself runs from MatchAchievementsAndAddToPending
 * through MatchQualifiers to MatchKind. Open has to come before an update that is to be written to
 * the device, since it sets the path Keep uses.
 */
#include "progression/achievements/AchievementsManager.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/save/VLPlayerData.h"
#include "core/services/RemoteConfigManager.h"
#include "core/time/ServerTimeManager.h"
#include "engine/DateTime.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/standinkit/DeviceFile.h"

namespace vellora {

namespace {

// A count qualifier: unset, or reached by the counter.
bool Reached(std::uint32_t qualifier, std::uint64_t counter) {
    // NotSet is the largest 32-bit value, so it is tested apart; taken as a count it would be a
    // goal hardly any counter reaches. With a qualifier of 10, a counter of 9 fails and 10 passes.
    return qualifier == AchievementQualifiers::NotSet || counter >= qualifier;
}

// A negative counter counts as 0. Cast straight to unsigned, -1 would become a huge count and
// reach any qualifier.
std::uint64_t Count(std::int32_t counter) { return counter < 0 ? 0 : static_cast<std::uint64_t>(counter); }

// Reads a whole text as one decimal number, with spaces allowed around it: " 42 " gives 42, while
// "42x", "4 2", "+42", an empty text or a value past 64 bits gives nothing.
std::optional<std::int64_t> Number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::int64_t value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // is compared as well.
    if (fault != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The day of a unix time in decimal; nothing when the text is no such number.
std::optional<std::int64_t> Day(const std::string& unixSeconds) {
    const auto seconds = Number(unixSeconds);
    if (!seconds) return std::nullopt;
    // The division drops the time of day, so dates compare as whole days.
    return engine::DateTime::FromUnixSeconds(*seconds).ticks / engine::DateTime::TicksPerDay;
}

// The kinds that Complex joins. Complex itself has to stay out of the list, or MatchKind would
// call itself without end. A new kind counts towards Complex only once it stands here.
constexpr AchievementType Kinds[] = {AchievementType::Login,  AchievementType::MiniGames, AchievementType::Invite,
                                     AchievementType::Social, AchievementType::Level,     AchievementType::Misc};

}  // namespace

void AchievementsManager::OnEnable() { Listen(); }

void AchievementsManager::Listen() {
    // Drops what an earlier call subscribed, so OnEnable followed by Start does not double the
    // whole set.
    subscriptions_.clear();
    // The event's arguments are ignored, so one handler fits events of different signatures, and
    // no kind is named in the request.
    auto check = [this] { return engine::Guard(*this, [this](auto&&...) { CheckAchievements(); }); };
    if (VLPlayerData* data = playerData.Get()) {
        subscriptions_.push_back(data->AvatarChanged.Subscribe(check()));
        subscriptions_.push_back(data->UsernameChanged.Subscribe(check()));
        subscriptions_.push_back(data->CreditAmountChanged.Subscribe(check()));
        subscriptions_.push_back(data->BioChanged.Subscribe(check()));
        subscriptions_.push_back(data->PostCountChanged.Subscribe(check()));
        subscriptions_.push_back(data->FollowerAmount.Subscribe(check()));
        // A coin change asks twice, as it always has; the count of queued scans shows it.
        subscriptions_.push_back(data->CreditAmountChanged.Subscribe(check()));
        subscriptions_.push_back(data->PremiumCreditAmountChanged.Subscribe(check()));
        subscriptions_.push_back(data->LikesCountChanged.Subscribe(check()));
        subscriptions_.push_back(data->TaggedFriendOnCommentEvent.Subscribe(check()));
        subscriptions_.push_back(data->TaggedFriendOnPostEvent.Subscribe(check()));
        subscriptions_.push_back(data->InvitedFriend.Subscribe(check()));
        subscriptions_.push_back(data->VerificationToggled.Subscribe(check()));
        subscriptions_.push_back(data->UserLikedPost.Subscribe(check()));
        subscriptions_.push_back(data->CommentsCountChanged.Subscribe(check()));
        subscriptions_.push_back(data->FriendsCountChanged.Subscribe(check()));
        subscriptions_.push_back(data->PostedComment.Subscribe(check()));
        subscriptions_.push_back(data->UploadBoosted.Subscribe(check()));
    }
    // Outside the player check, so new definitions are still heard while no player is set.
    subscriptions_.push_back(
        RemoteConfigManager::RemoteConfigLoaded.Subscribe(engine::Guard(*this, [this] { RemoteConfigLoaded(); })));
}

void AchievementsManager::Start() { Listen(); }

void AchievementsManager::OnDisable() { subscriptions_.clear(); }

void AchievementsManager::Open(const std::filesystem::path& deviceFolder) {
    // Set before the read, so later definitions are written here even when no file exists yet or
    // the old one is damaged.
    keptFile_ = deviceFolder / KeptFileName;
    const std::optional<std::string> kept = platform::DeviceFile::Read(keptFile_);
    if (!kept) return;
    std::string error;
    if (auto file = AchievementFileWrapper::Parse(*kept, error)) {
        achievementsDB = std::move(*file);
    } else {
        platform::DeviceFile::ReportDamaged(keptFile_, "The kept achievements do not read (" + error + ")",
                                            "the next remote ones will be kept");
    }
}

// The version has to be strictly higher: with 3 kept, a file of version 3 is refused and 4 is
// taken. Fetching the same configuration again therefore writes nothing.
bool AchievementsManager::UpdateAchievements(const std::string& json) {
    std::string error;
    std::optional<AchievementFileWrapper> file = AchievementFileWrapper::Parse(json, error);
    if (!file) {
        engine::Log::Warning("Error parsing achievements wrapper from json: " + error);
        return false;
    }
    // With none kept, any file is newer.
    if (achievementsDB && file->achievement_version <= achievementsDB->achievement_version) return false;
    achievementsDB = std::move(*file);
    Keep();
    return true;
}

void AchievementsManager::Keep() {
    // Until Open has set a path, the definitions live in memory only.
    if (keptFile_.empty() || !achievementsDB) return;
    // A failed write is logged and goes no further: the new definitions stay in use for this run,
    // and UpdateAchievements still returns true.
    try {
        platform::DeviceFile::Write(keptFile_, achievementsDB->ToJson());
    } catch (const std::exception& fault) {
        engine::Log::Error(std::string("The achievements could not be kept: ") + fault.what());
    }
}

void AchievementsManager::RemoteConfigLoaded() {
    // The fallback "{}" has no members, so it parses as version 0 with no achievements, and a file
    // of version 1 or more replaces it.
    const std::string json = RemoteConfigManager::Instance().Config.GetJson(RemoteKey, "{}");
    if (!json.empty()) UpdateAchievements(json);
}

void AchievementsManager::CheckAchievements(std::optional<AchievementType>) {
    // The scan has no steps yet: the first request runs it, and every later one only queues.
    if (!_scanStarted) {
        if (_queuedScans > 0) --_queuedScans;
        _scanStarted = true;
        return;
    }
    // Stops at the largest 32-bit value, because one more would overflow the signed counter.
    if (_queuedScans < std::numeric_limits<std::int32_t>::max()) ++_queuedScans;
}

// Tests only the qualifiers that belong to the given kind: a Level achievement that also sets
// invites_count passes on the level alone. Unset qualifiers pass, so a kind with none set matches
// whatever the counters are. playerData is used unchecked here, so callers go through
// MatchQualifiers.
bool AchievementsManager::MatchKind(AchievementType type, const AchievementQualifiers& q,
                                    const engine::DateTime& today) const {
    const VLPlayerData& p = *playerData;
    switch (type) {
        case AchievementType::Login: {
            // Kept as it stands: the login count passes at most the qualifier, unlike every other count.
            if (q.login_count != AchievementQualifiers::NotSet && p.LoginCount() > q.login_count) return false;
            const std::int64_t day = today.ticks / engine::DateTime::TicksPerDay;
            if (!q.special_login_date.empty()) {
                const auto special = Day(q.special_login_date);
                // A date that is set but is no number fails the match; it does not count as no
                // condition.
                if (!special || *special != day) return false;
            }
            if (q.login_before_date.empty()) return true;
            const auto before = Day(q.login_before_date);
            // The limit day itself still counts: with a limit on day 20000, day 20000 passes and
            // 20001 fails. An unreadable limit fails.
            return before && day <= *before;
        }
        case AchievementType::MiniGames:
            return Reached(q.food_post_count, p.FoodPostCount()) && Reached(q.meme_post_count, p.MemePostCount()) &&
                   Reached(q.travel_post_count, p.TravelPostCount()) &&
                   Reached(q.dressup_post_count, p.DressupPostCount()) &&
                   Reached(q.total_uploads_boosted, p.totalUploadsBoosted());
        case AchievementType::Invite:
            return Reached(q.invites_count, p.SuccessfulInvites());
        case AchievementType::Social:
            // Each count that is set has to be reached: with post_count 5 and likes_count 10, a
            // player with 5 posts and 9 likes fails.
            return Reached(q.post_count, Count(p.post())) &&
                   Reached(q.comments_received_count, p.TotalCommentsReceived()) &&
                   Reached(q.verified_comments_count, Count(p.totalVerifiedComments())) &&
                   Reached(q.comments_posted_count, p.TotalCommentsPosted()) &&
                   Reached(q.post_tag_count, p.TotalUsersTaggedOnPost()) &&
                   Reached(q.comment_tag_count, p.TotalUsersTaggedOnComments()) &&
                   Reached(q.followers_count, p.follower()) && Reached(q.friends_count, p.FriendsCount()) &&
                   Reached(q.likes_count, p.TotalLikesReceived()) &&
                   Reached(q.posts_liked_count, p.TotalPostsLikedByUsers());
        case AchievementType::Level:
            return Reached(q.user_level, Count(p.PlayerLastLevel()));
        case AchievementType::Misc:
            // is_verified is a condition only when true; false does not ask for an unverified
            // player.
            return Reached(q.avatar_change_count, p.AvatarChangeCount()) && Reached(q.iap_count, p.IAPCount()) &&
                   (!q.is_verified || p.IsVerified());
        case AchievementType::Complex:
            // All the listed kinds are tested against the same qualifiers, so one unmet qualifier
            // fails the whole; the test stops at the first kind that fails.
            return std::all_of(std::begin(Kinds), std::end(Kinds),
                               [&](AchievementType kind) { return MatchKind(kind, q, today); });
    }
    // Only a value that names no kind gets here, which the cast from the plain integer a.type
    // allows. It has no qualifiers to fail, so it matches.
    return true;
}

bool AchievementsManager::MatchQualifiers(AchievementType type, const AchievementQualifiers& q,
                                          const engine::DateTime& today) const {
    // With no player nothing matches, and MatchKind is not entered.
    return playerData && MatchKind(type, q, today);
}

void AchievementsManager::MatchAchievementsAndAddToPending(const UserAchievement& a) {
    ServerTimeManager& time = ServerTimeManager::Instance();
    if (!MatchQualifiers(static_cast<AchievementType>(a.type), a.qualifiers, time.GetCachedUtcTime())) return;
    engine::Log::Debug("Added Achievement to pending: " + a.name);
    // playerData is known to be set here, since MatchQualifiers returns false without it. A player
    // with no pending list yet starts from an empty one, and the extended list is set back as a
    // whole.
    std::vector<AchievementInfo> pending = playerData->PendingAchievements().value_or(std::vector<AchievementInfo>{});
    pending.push_back({a.ID, time.GetTimestamp()});
    playerData->PendingAchievements(std::move(pending));
}

// The ids 1, 2 and 3 give "[ 1, 2, 3 ]" and an empty list gives "[]"; ParseUnlockedAchievements
// reads both forms back.
std::string AchievementsManager::StringifyUnlockedAchievements(const std::vector<std::int32_t>& list) {
    if (list.empty()) return "[]";
    std::string text = "[ ";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(list[i]);
    }
    return text + " ]";
}

std::vector<std::int32_t> AchievementsManager::ParseUnlockedAchievements(const std::string& text) {
    std::string numbers;
    for (const char c : text) {
        // Brackets are dropped wherever they stand, leaving entries parted by commas; Number takes
        // off the spaces later.
        if (c != '[' && c != ']') numbers += c;
    }
    std::vector<std::int32_t> list;
    std::string_view rest = numbers;
    while (true) {
        const std::size_t comma = rest.find(',');
        // At the last entry comma is npos, and substr then takes all that is left.
        const auto value = Number(rest.substr(0, comma));
        // An entry that is no number or does not fit 32 bits is skipped and the rest is still
        // read: "[ 1, x, 3 ]" gives 1 and 3. "[]" leaves a single empty entry and so an empty
        // list.
        if (value && *value >= std::numeric_limits<std::int32_t>::min() &&
            *value <= std::numeric_limits<std::int32_t>::max()) {
            list.push_back(static_cast<std::int32_t>(*value));
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return list;
}

std::string AchievementsManager::StringifyAchievementDates(const std::map<std::int32_t, std::string>& dates) {
    nlohmann::json object = nlohmann::json::object();
    // JSON keys are texts, so id 7 is written under "7". The dump below throws when a date is not
    // valid UTF-8.
    for (const auto& [id, date] : dates) object[std::to_string(id)] = date;
    return object.dump();
}

std::map<std::int32_t, std::string> AchievementsManager::ParseAchievementDates(const std::string& text) {
    std::map<std::int32_t, std::string> dates;
    // The false turns off exceptions: broken text gives a discarded value, which is no object and
    // so ends in the warning with an empty map.
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) {
        engine::Log::Warning("Error parsing AchievementDates from json to Dict. Error: not a JSON object");
        return dates;
    }
    for (const auto& [key, value] : object.items()) {
        const auto id = Number(key);
        // The range is checked before the cast, which would otherwise turn an id past 32 bits into
        // a different one.
        if (!id || !value.is_string() || *id < std::numeric_limits<std::int32_t>::min() ||
            *id > std::numeric_limits<std::int32_t>::max()) {
            continue;
        }
        // Different keys can name one id, such as "07" and "7"; the one visited last wins.
        dates[static_cast<std::int32_t>(*id)] = value.get<std::string>();
    }
    return dates;
}

}  // namespace vellora
