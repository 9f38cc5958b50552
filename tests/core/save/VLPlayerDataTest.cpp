/*
 * Exercises the player data facade against the run's current record: a write must change the right
 * field, mark the record as changed and raise its events in order. A table of setter cases drives
 * the broad check, and separate tests cover shared fields, signed views, clamping, levels and
 * collections. An event trace subscribes to the facade and collects text lines, which the tests
 * compare with expected lists. The last fixture adds an analytics adapter writing into the same
 * trace, so the order of events and sends can be compared in one list. The record is shared state,
 * so tests reset or replace it and clear its changed mark before checking a new write.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "core/save/PlayerCloudDataJson.h"
#include "core/save/PlayerRecord.h"
#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "shell/analytics/QAnalyticsConstants.h"
#include "shell/analytics/QAnalyticsController.h"

namespace vellora {
namespace {

// Held in 64 bits on purpose: the clamping test computes Max32 + 1, which has to become 4294967296
// and not wrap to 0.
constexpr std::uint64_t Max32 = 4294967295u;

// Turns a value into the text used both for event payloads and for comparing a setter's input with
// its getter's result. The branches are chosen at compile time because std::to_string accepts
// neither strings nor scoped enums, and it would print a bool as 1 or 0. So Show(true) gives
// "true", Show(-5) gives "-5", and an enum gives its number.
template <class T>
std::string Show(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<int>(value));
    } else {
        return std::to_string(value);
    }
}

// Every event of a facade, written down as "Name" or "Name(payload)" in the order raised. Others may add their
// own lines (the analytics adapter below) to see where they fall.
class EventTrace {
public:
    // The names are the text that expected lists must match exactly, payload included, such as
    // "AvatarChanged(4)". An event that has no line here goes unnoticed by every test that
    // compares traces, so a new facade event needs one too.
    explicit EventTrace(VLPlayerData& data) {
        Note(data.OnPlayerDataUpdated, "OnPlayerDataUpdated");
        Note(data.PremiumCreditAmountChanged, "PremiumCreditAmountChanged");
        Note(data.CreditAmountChanged, "CreditAmountChanged");
        Note(data.FollowerAmount, "FollowerAmount");
        Note(data.PostCountChanged, "PostCountChanged");
        Note(data.BioChanged, "BioChanged");
        Note(data.AvatarChanged, "AvatarChanged");
        Note(data.UsernameChanged, "UsernameChanged");
        Note(data.LikesCountChanged, "LikesCountChanged");
        Note(data.TaggedFriendOnPostEvent, "TaggedFriendOnPostEvent");
        Note(data.TaggedFriendOnCommentEvent, "TaggedFriendOnCommentEvent");
        Note(data.InvitedFriend, "InvitedFriend");
        Note(data.VerificationToggled, "VerificationToggled");
        Note(data.UserLikedPost, "UserLikedPost");
        Note(data.CommentsCountChanged, "CommentsCountChanged");
        Note(data.FriendsCountChanged, "FriendsCountChanged");
        Note(data.PostedComment, "PostedComment");
        Note(data.UploadBoosted, "UploadBoosted");
        Note(data.PlayerLevelChanged, "PlayerLevelChanged");
    }

    // Public because tests clear it between writes and the recording adapter appends to it
    // directly.
    std::vector<std::string> lines;

private:
    // Args is deduced from the event's type, so one helper serves events with and without a
    // payload. Show takes a single argument, which means an event with two parameters would not
    // compile here. The name is captured by copy since the handler runs long after this call has
    // returned.
    template <class... Args>
    void Note(engine::Event<Args...>& event, std::string name) {
        subscriptions_.push_back(event.Subscribe([this, name](Args... args) {
            if constexpr (sizeof...(Args) == 0) {
                lines.push_back(name);
            } else {
                lines.push_back(name + "(" + Show(args...) + ")");
            }
        }));
    }

    // The handlers capture this, so they must not outlive the trace: the setter table builds a new
    // trace for each case on one and the same facade. Declared after lines, the subscriptions are
    // destroyed before the vector their handlers write to.
    std::vector<engine::Subscription> subscriptions_;
};

// A new player's record with nothing pending, for each case of a table (each test starts from one, its scope's).
PlayerRecord& FreshRecord() {
    // Clearing has to follow the replacement, since Replace itself marks the record as changed.
    PlayerRecord& record = PlayerRecord::Current();
    record.Replace(PlayerCloudData{});
    record.ClearChanged();
    return record;
}

class PlayerDataTest : public ::testing::Test {
protected:
    // Declared first so that it is set up before the record below is looked up, and torn down
    // after the other members.
    testsupport::ServicesScope scope;
    PlayerRecord& record = PlayerRecord::Current();
    testsupport::LogCapture logs;  // no analytics controller here: its sends are dropped with an error
    VLPlayerData playerData;
};

// One row of the setter table: how to write a property, how to read it back, and what the record
// and the trace must show afterwards.
struct SetterCase {
    std::string name;
    std::function<void(VLPlayerData&)> write;
    std::function<std::string(const VLPlayerData&)> read;
    // The written value as Show prints it. Comparing text lets properties of different types share
    // one table.
    std::string written;
    // Applied to a default record to build the complete expected one, so a setter that also
    // touches a second field fails the comparison.
    std::function<void(PlayerCloudData&)> change;  // what the write does to a new record
    std::vector<std::string> events;               // what it raises, in order
};

// Builds a row from a property whose setter and getter share one name. The change text is pasted
// into a lambda whose parameter is r, so it may hold several statements split by semicolons, but a
// bare comma would end the macro argument. Whatever follows it becomes the list of events, and
// nothing there means the setter must stay silent.
#define SETTER(property, value, change, ...)                                                                   \
    SetterCase {                                                                                               \
        #property, [](VLPlayerData& p) { p.property(value); },                                                 \
            [](const VLPlayerData& p) { return Show(p.property()); }, Show(value),                             \
            [](PlayerCloudData& r) { change; }, { __VA_ARGS__ }                                                \
    }

std::vector<SetterCase> Setters() {
    using G = VLPlayerData::Gender;
    using S = std::string;
    using U64 = std::uint64_t;
    // Values should differ from a new record's, or a setter that writes nothing would still pass
    // the record comparison: CommentTagCount starts at 6 and is written as 5, PostTagCount starts
    // at 3 and is written as 0. NormalCurrency(-5) expects 0xFFFFFFFB, which is 4294967296 - 5,
    // because the field is unsigned. AvatarNumber changes two fields, as it also raises the change
    // count from 0 to 1. Currency and follower rows list their own event before the general
    // OnPlayerDataUpdated.
    return {
        SETTER(playerName, S("Mia"), r.playerName = "Mia"),
        SETTER(username, S("mia_k"), r.username = "mia_k", "UsernameChanged(mia_k)"),
        SETTER(bio, S("hi there"), r.bio = "hi there", "BioChanged(hi there)"),
        SETTER(AvatarNumber, 4, r.avatarNumber = 4; r.avatarChangeCount = 1, "AvatarChanged(4)"),
        SETTER(gender, G::Female, r.gender = 1),
        SETTER(IsVerified, true, r.isVerified = true, "VerificationToggled(true)"),
        SETTER(LastLogin, S("1700000000"), r.lastLogin = "1700000000"),
        SETTER(FirstLoginDate, S("1600000000"), r.firstLoginDate = "1600000000"),

        SETTER(NormalCurrency, -5, r.credit = 0xFFFFFFFBu, "CreditAmountChanged(-5)", "OnPlayerDataUpdated"),
        SETTER(PremiumCurrency, 12, r.premiumCredit = 12, "PremiumCreditAmountChanged(12)", "OnPlayerDataUpdated"),
        SETTER(follower, U64{3000}, r.followers = 3000, "FollowerAmount(3000)", "OnPlayerDataUpdated"),
        SETTER(PlayerLastLevel, 3, r.playerLastLevel = 3, "PlayerLevelChanged(3)"),

        SETTER(post, 9, r.post = 9, "PostCountChanged(9)"),
        SETTER(freePost, 2, r.freePost = 2),
        SETTER(MemePostCount, 3u, r.freePost = 3),
        SETTER(taskPost, 4, r.taskPost = 4),
        SETTER(FoodPostCount, 5u, r.taskPost = 5),
        SETTER(gamePost, 6, r.gamePost = 6),
        SETTER(DressupPostCount, 7u, r.gamePost = 7),
        SETTER(verifiedShopPost, 8, r.verifiedShopPost = 8),
        SETTER(TravelPostCount, 9u, r.verifiedShopPost = 9),

        SETTER(TotalLikesReceived, U64{40}, r.totalLikes = 40, "LikesCountChanged"),
        SETTER(TotalCommentsReceived, U64{8}, r.totalCommentsReceived = 8, "CommentsCountChanged"),
        SETTER(totalUploadsBoosted, U64{1}, r.totalUploadsBoosted = 1, "UploadBoosted"),
        SETTER(maximumComments, U64{4}, r.maximumComments = 4),
        SETTER(maximumLikes, U64{30}, r.maximumLikes = 30),
        SETTER(totalVerifiedComments, 2, r.totalVerifiedComments = 2),
        SETTER(CommentTagCount, 5, r.commentTagCount = 5),
        SETTER(PostTagCount, 0, r.postTagCount = 0),
        SETTER(FriendsCount, 7u, r.friendsCount = 7, "FriendsCountChanged"),
        SETTER(TotalUsersTaggedOnComments, 3u, r.totalUsersTaggedOnComments = 3, "TaggedFriendOnCommentEvent"),
        SETTER(TotalUsersTaggedOnPost, 2u, r.totalUsersTaggedOnPosts = 2, "TaggedFriendOnPostEvent"),
        SETTER(SuccessfulInvites, 1u, r.successfulInvites = 1, "InvitedFriend"),
        SETTER(TotalPostsLikedByUsers, 6u, r.totalPostsLikedByUser = 6, "UserLikedPost"),
        SETTER(TotalCommentsPosted, 5u, r.totalCommentsPosted = 5, "PostedComment"),
        SETTER(AvatarChangeCount, 3u, r.avatarChangeCount = 3),
        SETTER(IAPCount, 1u, r.inAppPurchasesCount = 1),
        SETTER(LoginCount, 4u, r.loginCount = 4),

        SETTER(totalOnePieceCount, 1, r.totalOnePieceCount = 1),
        SETTER(totalTopCount, 2, r.totalTopCount = 2),
        SETTER(totalBottomCount, 3, r.totalBottomCount = 3),
        SETTER(totalHairstyleCount, 4, r.totalHairStyleCount = 4),
        SETTER(totalShoesCount, 5, r.totalShoesCount = 5),
        SETTER(totalAccessoriesCount, 6, r.totalAccesoriesCount = 6),
        SETTER(StoryProgress, 11, r.storyProgress = 11),
        SETTER(isSarcasmMessageShown, 1, r.isSarcasmMessageShown = 1),
        SETTER(isSarcasmModeEnabled, 1, r.isSarcasmModeEnabled = 1),

        SETTER(GameTunePrivacyConsent, false, r.gameTunePrivacyConsent = false),
        SETTER(PrivacyConsentShown, true, r.privacyConsentShown = true),
        SETTER(ShowNotification, false, r.showNotifications = false),
        SETTER(CollectUserAnalytics, false, r.collectUserAnalytics = false),
        SETTER(CollectAdsAnalytics, false, r.collectAdsAnalytics = false),

        SETTER(IsDressupTutorialComplete, true, r.isDressupTutorialComplete = true),
        SETTER(IsMemeTutorialComplete, true, r.isMemeGameTutorialComplete = true),
        SETTER(IsFoodTutorialComplete, true, r.isFoodGameTutorialComplete = true),
        SETTER(IsTravelTutorialComplete, true, r.isTravelGameTutorialComplete = true),
        SETTER(IsHomeTutorialComplete, true, r.isHomeTutorialComplete = true),
        SETTER(IsUploadFlowTutorialComplete, true, r.isUploadFlowTutorialComplete = true),
        // The saved files keep the feedback flow in the upload-flow flag; the record's own feedback flag stays.
        SETTER(IsFeedbackFlowTutorialComplete, true, r.isUploadFlowTutorialComplete = true),
    };
}

TEST_F(PlayerDataTest, EverySetterWritesItsFieldMarksTheRecordAndAnnouncesEveryWrite) {
    for (const SetterCase& setter : Setters()) {
        SCOPED_TRACE(setter.name);
        // Without a reset, fields written by earlier rows would remain and the comparison with a
        // default record plus one change would fail.
        FreshRecord();
        EventTrace trace(playerData);

        setter.write(playerData);
        PlayerCloudData expected;
        setter.change(expected);
        EXPECT_TRUE(record.Changed());
        // Compares whole records, and prints the actual one as JSON on a mismatch to show which
        // field differs.
        EXPECT_EQ(record.Data(), expected) << PlayerCloudDataJson::Print(record.Data(), false);
        EXPECT_EQ(setter.read(playerData), setter.written);
        EXPECT_EQ(trace.lines, setter.events);

        // No comparison with the old value: the same value is written and announced again.
        record.ClearChanged();
        trace.lines.clear();
        // Only the mark and the events are checked this time. The record is not compared again
        // because a second AvatarNumber write takes avatarChangeCount to 2 while expected still
        // holds 1.
        setter.write(playerData);
        EXPECT_TRUE(record.Changed());
        EXPECT_EQ(trace.lines, setter.events);
    }
}

TEST_F(PlayerDataTest, AvatarChangesAreCountedEvenForTheSameIndex) {
    EventTrace trace(playerData);
    playerData.AvatarNumber(2);
    playerData.AvatarNumber(2);
    EXPECT_EQ(playerData.AvatarChangeCount(), 2u);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"AvatarChanged(2)", "AvatarChanged(2)"}));
}

// The credit fields are unsigned while the properties are signed, so a negative amount is stored
// as its 32-bit pattern: -1 becomes 0xFFFFFFFF and reads back as -1. Clamping negatives to 0 would
// break this round trip.
TEST_F(PlayerDataTest, SignedPropertiesKeepTheBitPatternOfTheirUnsignedFields) {
    playerData.NormalCurrency(-250);
    playerData.PremiumCurrency(-1);
    EXPECT_EQ(playerData.NormalCurrency(), -250);
    EXPECT_EQ(playerData.PremiumCurrency(), -1);
    EXPECT_EQ(record.Data().premiumCredit, 0xFFFFFFFFu);

    PlayerCloudData loaded;
    // Only the top bit is set, which the signed getter must read as the lowest 32-bit value,
    // -2147483648. Here the pattern comes from a loaded record, not from the facade's setter.
    loaded.credit = 0x80000000u;
    record.Replace(loaded);
    EXPECT_EQ(playerData.NormalCurrency(), INT32_MIN);
}

TEST_F(PlayerDataTest, BothNamesOfAPostCounterAddressOneField) {
    const struct {
        const char* name;
        // Setter and getter share a name, so the exact pointer types in this struct are what pick
        // the right overload for each table entry.
        void (VLPlayerData::*writeSigned)(std::int32_t);
        std::int32_t (VLPlayerData::*readSigned)() const;
        void (VLPlayerData::*writeCount)(std::uint32_t);
        std::uint32_t (VLPlayerData::*readCount)() const;
    } pairs[] = {
        {"meme", &VLPlayerData::freePost, &VLPlayerData::freePost, &VLPlayerData::MemePostCount,
         &VLPlayerData::MemePostCount},
        {"food", &VLPlayerData::taskPost, &VLPlayerData::taskPost, &VLPlayerData::FoodPostCount,
         &VLPlayerData::FoodPostCount},
        {"dress-up", &VLPlayerData::gamePost, &VLPlayerData::gamePost, &VLPlayerData::DressupPostCount,
         &VLPlayerData::DressupPostCount},
        {"travel", &VLPlayerData::verifiedShopPost, &VLPlayerData::verifiedShopPost,
         &VLPlayerData::TravelPostCount, &VLPlayerData::TravelPostCount},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.name);
        (playerData.*pair.writeSigned)(5);
        EXPECT_EQ((playerData.*pair.readCount)(), 5u);
        (playerData.*pair.writeCount)(7);
        EXPECT_EQ((playerData.*pair.readSigned)(), 7);
        (playerData.*pair.writeCount)(3000000000u);
        // 3000000000 does not fit a signed 32-bit value, so the signed name shows 3000000000 -
        // 4294967296 = -1294967296. The count is neither clamped nor rejected.
        EXPECT_EQ((playerData.*pair.readSigned)(), -1294967296);
    }
    // The per-kind fields that saved files carry but never fill stay untouched.
    EXPECT_EQ(record.Data().memePostCount + record.Data().foodPostCount + record.Data().dressupPostCount +
                  record.Data().travelPostCount,
              0u);
}

TEST_F(PlayerDataTest, UploadAndFeedbackFlowTutorialsShareOneFlag) {
    VLPlayerData::IsFeedbackFlowTutorialComplete(true);
    EXPECT_TRUE(VLPlayerData::IsUploadFlowTutorialComplete());

    // The flag is already true from the first half. Starting over makes the second half prove that
    // the upload-flow setter writes it.
    FreshRecord();
    VLPlayerData::IsUploadFlowTutorialComplete(true);
    EXPECT_TRUE(VLPlayerData::IsFeedbackFlowTutorialComplete());
    EXPECT_FALSE(record.Data().isFeedbackTutorialComplete);
}

TEST_F(PlayerDataTest, LevelFollowsTheFollowerThresholds) {
    // The rows mostly come in pairs, the last count below a threshold and the first one on it:
    // 2999 is still level 1 and 3000 is level 2. Level 15 starts at 50000000 and is the top,
    // whatever the count. The row with 2147483648 would go negative if the level logic treated the
    // count as a signed 32-bit number.
    const struct {
        std::uint64_t followers;
        std::int32_t level;
    } cases[] = {
        {0, 1},          {2999, 1},          {3000, 2},          {9999, 2},          {10000, 3},
        {14999, 3},      {15000, 4},         {29999, 4},         {30000, 5},         {49999, 5},
        {50000, 6},      {99999, 6},         {100000, 7},        {199999, 7},        {200000, 8},
        {499999, 8},     {500000, 9},        {999999, 9},        {1000000, 10},      {1999999, 10},
        {2000000, 11},   {4999999, 11},      {5000000, 12},      {9999999, 12},      {10000000, 13},
        {19999999, 13},  {20000000, 14},     {49999999, 14},     {50000000, 15},     {99999999, 15},
        {100000000, 15}, {100000001, 15},    {2147483648u, 15},  {Max32, 15},
    };
    for (const auto& level : cases) {
        SCOPED_TRACE(level.followers);
        playerData.follower(level.followers);
        EXPECT_EQ(VLPlayerData::GetPlayerLevel(), level.level);
    }
    // The derived level is not the stored one the level-up logic announces.
    EXPECT_EQ(playerData.PlayerLastLevel(), 1);
}

TEST_F(PlayerDataTest, CountsBeyondTheirFieldAreClampedNotWrapped) {
    EventTrace trace(playerData);
    // Cutting this down to 32 bits would leave 5 followers and level 1. The clamped total is what
    // the getter, the level and the event payload must all show.
    playerData.follower((std::uint64_t{1} << 32) + 5);
    EXPECT_EQ(playerData.follower(), Max32);
    EXPECT_EQ(VLPlayerData::GetPlayerLevel(), 15);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"FollowerAmount(4294967295)", "OnPlayerDataUpdated"}));

    const struct {
        const char* name;
        void (VLPlayerData::*write)(std::uint64_t);
        std::uint64_t (VLPlayerData::*read)() const;
    } counts[] = {
        {"follower", &VLPlayerData::follower, &VLPlayerData::follower},
        {"TotalLikesReceived", &VLPlayerData::TotalLikesReceived, &VLPlayerData::TotalLikesReceived},
        {"TotalCommentsReceived", &VLPlayerData::TotalCommentsReceived, &VLPlayerData::TotalCommentsReceived},
        {"totalUploadsBoosted", &VLPlayerData::totalUploadsBoosted, &VLPlayerData::totalUploadsBoosted},
        {"maximumComments", &VLPlayerData::maximumComments, &VLPlayerData::maximumComments},
        {"maximumLikes", &VLPlayerData::maximumLikes, &VLPlayerData::maximumLikes},
    };
    for (const auto& count : counts) {
        SCOPED_TRACE(count.name);
        // Max32 + 1 is the telling case, as wrapping would store 0. UINT64_MAX alone would not
        // reveal it, because its low 32 bits are all ones and wrap to Max32 as well.
        for (const auto& [written, stored] : std::vector<std::pair<std::uint64_t, std::uint64_t>>{
                 {Max32 - 1, Max32 - 1}, {Max32, Max32}, {Max32 + 1, Max32}, {UINT64_MAX, Max32}}) {
            (playerData.*count.write)(written);
            EXPECT_EQ((playerData.*count.read)(), stored) << written;
        }
    }

    // The avatar change count stops at the top too.
    playerData.AvatarChangeCount(static_cast<std::uint32_t>(Max32));
    // Setting an avatar adds one to the count, which would wrap from 4294967295 to 0 if the setter
    // did not stop there.
    playerData.AvatarNumber(3);
    EXPECT_EQ(playerData.AvatarChangeCount(), Max32);
}

TEST_F(PlayerDataTest, CollectionsChangeOnlyThroughSettersThatMarkTheRecord) {
    // Read-only views: changing the record's collection in place, unsaved, does not compile.
    static_assert(std::is_same_v<decltype(playerData.BestShots()), const PlayerCloudData::BestShotArray&>);
    static_assert(
        std::is_same_v<decltype(playerData.PendingAchievements()), const PlayerCloudData::AchievementList&>);
    static_assert(std::is_same_v<decltype(playerData.UnlockedAchievements()), const PlayerCloudData::IntList&>);
    static_assert(std::is_same_v<decltype(playerData.AchievementDate()), const PlayerCloudData::DateMap&>);
    EXPECT_FALSE(playerData.BestShots().has_value());

    // The social bridge's way: three empty shots first, then a post inserted into a copy and stored.
    playerData.BestShots(std::vector<BestShotPost>(3, BestShotPost{"", 0}));
    EXPECT_TRUE(record.Changed());
    // The mark is cleared before each following write, so that each check proves its own setter
    // and not an earlier one.
    record.ClearChanged();
    // The getter gives a const view, so the edit is made on a copy. Dereferencing is valid only
    // because the write above made the optional present.
    std::vector<BestShotPost> shots = *playerData.BestShots();
    shots.insert(shots.begin(), BestShotPost{"activity-1", 40});
    // The insertion made four entries, and dropping the last one brings the list back to three.
    shots.pop_back();
    playerData.BestShots(shots);
    EXPECT_TRUE(record.Changed());
    EXPECT_EQ(record.Data().bestShots, shots);

    record.ClearChanged();
    // A new record has no list at all, which differs from an empty one, so an empty list stands in
    // before the entry is added.
    std::vector<AchievementInfo> pending = playerData.PendingAchievements().value_or(std::vector<AchievementInfo>{});
    pending.push_back({7, "1700000000"});
    playerData.PendingAchievements(pending);
    EXPECT_TRUE(record.Changed());
    EXPECT_EQ(playerData.PendingAchievements(), pending);

    record.ClearChanged();
    playerData.UnlockedAchievements(std::vector<std::int32_t>{3, 7});
    EXPECT_TRUE(record.Changed());
    EXPECT_EQ(record.Data().unlockedAchievements, (std::vector<std::int32_t>{3, 7}));

    record.ClearChanged();
    const std::map<std::int32_t, SavedDateTime> dates{{7, SavedDateTime{638400000000000000, DateTimeKind::Utc}}};
    playerData.AchievementDate(dates);
    EXPECT_TRUE(record.Changed());
    EXPECT_EQ(record.Data().achievementDates, dates);

    // Back to absent (a null reference in the file).
    record.ClearChanged();
    playerData.PendingAchievements(std::nullopt);
    EXPECT_TRUE(record.Changed());
    EXPECT_FALSE(record.Data().pendingAchievements.has_value());
}

TEST_F(PlayerDataTest, UsableBeforeTheFirstLoad) {
    // Nothing has loaded and no analytics controller exists: the starting record holds a new player's values.
    EXPECT_EQ(playerData.NormalCurrency(), 700);
    EXPECT_EQ(playerData.PremiumCurrency(), 50);
    EXPECT_EQ(VLPlayerData::playerName(), "Guest");
    EXPECT_EQ(playerData.username(), "guest");
    EXPECT_EQ(playerData.bio(), "");
    EXPECT_EQ(playerData.FirstLoginDate(), "");
    EXPECT_EQ(playerData.AvatarNumber(), 1);
    EXPECT_EQ(playerData.PlayerLastLevel(), 1);
    EXPECT_EQ(VLPlayerData::GetPlayerLevel(), 1);
    EXPECT_EQ(VLPlayerData::CommentTagCount(), 6);
    EXPECT_EQ(VLPlayerData::PostTagCount(), 3);
    EXPECT_TRUE(playerData.GameTunePrivacyConsent());
    EXPECT_FALSE(playerData.PrivacyConsentShown());

    // Writes go into the starting record and are announced; the analytics send is dropped, nothing else fails.
    EventTrace trace(playerData);
    // Raises no event, which is why the expected trace below holds only the two lines of the
    // currency write.
    playerData.FirstLoginDate("1700000000");
    playerData.NormalCurrency(720);
    EXPECT_TRUE(record.Changed());
    EXPECT_EQ(record.Data().firstLoginDate, "1700000000");
    EXPECT_EQ(record.Data().credit, 720u);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"CreditAmountChanged(720)", "OnPlayerDataUpdated"}));
    EXPECT_TRUE(logs.Contains("AnalyticsManager not initialized!!"));

    // The load replaces the record: the facade reads the loaded one, and its listeners stay wired.
    PlayerCloudData loaded;
    loaded.credit = 1500;
    loaded.followers = 3000;
    loaded.username = "mia";
    record.Replace(loaded);
    EXPECT_EQ(playerData.NormalCurrency(), 1500);
    // The date written before the load is gone: a replacement discards earlier writes and does not
    // merge them.
    EXPECT_EQ(playerData.FirstLoginDate(), "");
    EXPECT_EQ(playerData.username(), "mia");
    EXPECT_EQ(VLPlayerData::GetPlayerLevel(), 2);
    // Drops the lines from before the load, so the next comparison shows that the same
    // subscriptions still deliver after the record was replaced.
    trace.lines.clear();
    playerData.PremiumCurrency(60);
    EXPECT_EQ(record.Data().premiumCredit, 60u);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"PremiumCreditAmountChanged(60)", "OnPlayerDataUpdated"}));
}

// An analytics adapter that adds each event it receives to the facade's trace and keeps its parameters.
class RecordingAdapter : public engine::Component, public IAnalyticsManageable {
public:
    // Keeps only a pointer to the caller's lines, so the trace must live at least as long as the
    // adapter is sent events.
    explicit RecordingAdapter(std::vector<std::string>& trace) : trace_(&trace) {}

    std::vector<std::pair<ANALYTICS_EVENTS, std::optional<AnalyticsParameters>>> received;

    void Init() override {}
    void SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters* parameters) override {
        // The "send " prefix tells an analytics send apart from a facade event in the shared list.
        trace_->push_back("send " + QAnalyticsConstants::GetEventName(static_cast<int>(event)));
        // The parameters arrive by pointer, so they are copied here for checking after the call
        // has ended. A null pointer is recorded as nullopt, which keeps it distinct from an empty
        // set of parameters.
        received.emplace_back(event, parameters ? std::optional<AnalyticsParameters>(*parameters) : std::nullopt);
    }

private:
    std::vector<std::string>* trace_;
};

class PlayerDataAnalyticsTest : public testsupport::EngineTest {
protected:
    // Runs after all members are initialised, so trace.lines can already be handed to the adapter.
    // The adapter is registered and its service switched on before the first frame runs, so the
    // controller's first frame finds both in place.
    PlayerDataAnalyticsTest() {
        engine::Node& node = TestScene().CreateRoot("Analytics");
        auto& controller = node.AddComponent<QAnalyticsController>();
        adapter = &node.AddChild("Service").AddComponent<RecordingAdapter>(trace.lines);
        controller.analyticsManagers.emplace_back(adapter);
        controller.projectSetting->DeactivateAllServices();
        controller.projectSetting->activeServices[0] = true;
        Frames(1);
    }

    // Member order matters here: the settings store is put into the scope before the facade
    // exists, and the trace needs the facade to subscribe to.
    std::shared_ptr<platform::MemorySettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    PlayerRecord& record = PlayerRecord::Current();
    VLPlayerData playerData;
    EventTrace trace{playerData};
    // A plain pointer to a component added to the scene node, not owned here. The null initialiser
    // runs before the constructor body, so the value assigned there stays.
    RecordingAdapter* adapter = nullptr;
};

TEST_F(PlayerDataAnalyticsTest, CurrenciesAndFollowersSendTheirNewTotalAfterTheEvents) {
    // Written twice to show that the new total is sent and not the difference: the second write
    // changes nothing, yet it sends -5 again and not 0.
    playerData.NormalCurrency(-5);
    playerData.NormalCurrency(-5);
    playerData.PremiumCurrency(80);
    playerData.follower((std::uint64_t{1} << 32) + 7);
    // No other setter reports to analytics.
    playerData.post(1);
    playerData.TotalLikesReceived(9);
    playerData.PlayerLastLevel(2);

    EXPECT_EQ(trace.lines, (std::vector<std::string>{
                               "CreditAmountChanged(-5)", "OnPlayerDataUpdated", "send vellora_coin_change",
                               "CreditAmountChanged(-5)", "OnPlayerDataUpdated", "send vellora_coin_change",
                               "PremiumCreditAmountChanged(80)", "OnPlayerDataUpdated", "send vellora_money_change",
                               "FollowerAmount(4294967295)", "OnPlayerDataUpdated", "send follower_change",
                               "PostCountChanged(1)", "LikesCountChanged", "PlayerLevelChanged(2)"}));

    using E = ANALYTICS_EVENTS;
    // The amount is built as a 64-bit value because the clamped follower total, 4294967295, does
    // not fit a signed 32-bit one.
    const auto amount = [](std::int64_t value) { return AnalyticsParameters{{"amount", AnalyticsValue{value}}}; };
    const std::vector<std::pair<ANALYTICS_EVENTS, std::optional<AnalyticsParameters>>> expected{
        {E::VELLORA_COIN_CHANGE, amount(-5)},
        {E::VELLORA_COIN_CHANGE, amount(-5)},
        {E::VELLORA_MONEY_CHANGE, amount(80)},
        {E::FOLLOWER_CHANGE, amount(4294967295)},
    };
    EXPECT_EQ(adapter->received, expected);
}

}  // namespace
}  // namespace vellora
