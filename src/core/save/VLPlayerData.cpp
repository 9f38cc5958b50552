/*
 * Turns property calls into reads and writes of the record in use. Getters fetch through Record;
 * setters convert the value where needed, write it through Store or directly through Change, and
 * only then raise their events, so a listener that calls a getter sees the new value. Coins,
 * premium currency and followers finish by sending their total through SendAmount. GetPlayerLevel
 * works the level out from the follower count at each call and stores nothing.
 */
#include "core/save/VLPlayerData.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/save/PlayerRecord.h"
#include "shell/analytics/QAnalyticsController.h"

namespace vellora {
namespace {

// Looks the record up on each call, so a getter follows whatever record is in use by then. The
// reference points into the record itself: the getters of numbers, flags and texts copy from it at
// once, while the four collection getters hand it on.
const PlayerCloudData& Record() { return PlayerRecord::Current().Data(); }

// Every write goes through the record in use, which marks it for the next save.
template <class Field, class Value>
void Store(Field PlayerCloudData::*field, Value&& value) {
    // Value is deduced apart from Field, so a std::string can be assigned to a Text. An lvalue
    // argument is copied into the record and an rvalue is moved. Capturing by reference works
    // because Change runs the edit before it returns.
    PlayerRecord::Current().Change([&](PlayerCloudData& data) { data.*field = std::forward<Value>(value); });
}

// Signed views of unsigned fields keep the bit pattern both ways.
std::int32_t Signed(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }
// For example, -5 is stored as 4294967291, and Signed turns that back into -5.
std::uint32_t Bits(std::int32_t value) { return static_cast<std::uint32_t>(value); }

// A count too large for its 32-bit field is held at the largest 32-bit count instead of wrapping to a small one.
std::uint32_t Clamped(std::uint64_t count) {
    // 5000000000 becomes 4294967295, where a plain cast would leave 705032704. The minimum is
    // taken in 64 bits, before the cast, because narrowing first would already have lost the high
    // bits.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(count, std::numeric_limits<std::uint32_t>::max()));
}

std::string TextOf(const PlayerCloudData::Text& text) { return text.value_or(std::string()); }

// The new total (not the change) under "amount". Without an analytics controller the send is dropped.
void SendAmount(ANALYTICS_EVENTS event, std::int64_t amount) {
    // The amount is 64 bits wide, so a follower total above 2147483647 is still sent as a positive
    // number. The controller is looked up for each send; totals dropped while there was none are
    // not sent later.
    if (QAnalyticsController* controller = QAnalyticsController::Instance()) {
        controller->SendEvent(event, AnalyticsParameters{{"amount", amount}});
    }
}

}  // namespace

// Profile and identity.

std::string VLPlayerData::playerName() { return TextOf(Record().playerName); }
// The parameter is this setter's own copy and no event needs it afterwards, so it can be moved
// into the record.
void VLPlayerData::playerName(std::string value) { Store(&PlayerCloudData::playerName, std::move(value)); }

std::string VLPlayerData::username() const { return TextOf(Record().username); }
void VLPlayerData::username(std::string value) {
    // Passed without std::move, so the record takes a copy: the event below still needs the text.
    // The same holds for bio.
    Store(&PlayerCloudData::username, value);
    UsernameChanged.Invoke(value);
}

std::string VLPlayerData::bio() const { return TextOf(Record().bio); }
void VLPlayerData::bio(std::string value) {
    Store(&PlayerCloudData::bio, value);
    BioChanged.Invoke(value);
}

std::int32_t VLPlayerData::AvatarNumber() const { return Signed(Record().avatarNumber); }
void VLPlayerData::AvatarNumber(std::int32_t value) {
    // Index and count change in a single edit, so the record is marked once and the event comes
    // when both are in place.
    PlayerRecord::Current().Change([value](PlayerCloudData& data) {
        data.avatarNumber = Bits(value);
        // The count stops at 4294967295, since one more step would wrap it to 0.
        if (data.avatarChangeCount < std::numeric_limits<std::uint32_t>::max()) ++data.avatarChangeCount;
    });
    AvatarChanged.Invoke(value);
}

// The cast checks no range: a stored number other than 0 or 1 comes back as a Gender equal to
// neither enumerator.
VLPlayerData::Gender VLPlayerData::gender() { return static_cast<Gender>(Record().gender); }
void VLPlayerData::gender(Gender value) {
    Store(&PlayerCloudData::gender, static_cast<std::uint32_t>(value));
}

bool VLPlayerData::IsVerified() const { return Record().isVerified; }
void VLPlayerData::IsVerified(bool value) {
    Store(&PlayerCloudData::isVerified, value);
    VerificationToggled.Invoke(value);
}

std::string VLPlayerData::LastLogin() const { return TextOf(Record().lastLogin); }
void VLPlayerData::LastLogin(std::string value) { Store(&PlayerCloudData::lastLogin, std::move(value)); }

std::string VLPlayerData::FirstLoginDate() const { return TextOf(Record().firstLoginDate); }
void VLPlayerData::FirstLoginDate(std::string value) { Store(&PlayerCloudData::firstLoginDate, std::move(value)); }

// Currencies, followers and level.

std::int32_t VLPlayerData::NormalCurrency() const { return Signed(Record().credit); }
void VLPlayerData::NormalCurrency(std::int32_t value) {
    // The write comes first because the events run their listeners inside this call, and a
    // listener that asks for the balance must get the new one. The coin event precedes the general
    // one, and analytics comes last. A negative balance is stored as given, not raised to 0.
    Store(&PlayerCloudData::credit, Bits(value));
    CreditAmountChanged.Invoke(value);
    OnPlayerDataUpdated.Invoke();
    SendAmount(ANALYTICS_EVENTS::VELLORA_COIN_CHANGE, value);
}

std::int32_t VLPlayerData::PremiumCurrency() const { return Signed(Record().premiumCredit); }
void VLPlayerData::PremiumCurrency(std::int32_t value) {
    Store(&PlayerCloudData::premiumCredit, Bits(value));
    PremiumCreditAmountChanged.Invoke(value);
    OnPlayerDataUpdated.Invoke();
    // The total goes out whatever the balance was before: a change from 50 to 80 sends 80, not 30.
    SendAmount(ANALYTICS_EVENTS::VELLORA_MONEY_CHANGE, value);
}

std::uint64_t VLPlayerData::follower() const { return Record().followers; }
void VLPlayerData::follower(std::uint64_t value) {
    // Clamped once up front, so the field, the event and analytics agree with what follower()
    // returns afterwards: for 5000000000 they all carry 4294967295.
    const std::uint32_t stored = Clamped(value);
    Store(&PlayerCloudData::followers, stored);
    FollowerAmount.Invoke(stored);
    OnPlayerDataUpdated.Invoke();
    SendAmount(ANALYTICS_EVENTS::FOLLOWER_CHANGE, stored);
}

std::int32_t VLPlayerData::PlayerLastLevel() const { return Signed(Record().playerLastLevel); }
// Nothing here ties this level to the follower count. It moves only when a caller writes it or the
// record is replaced, so it can differ from GetPlayerLevel.
void VLPlayerData::PlayerLastLevel(std::int32_t value) {
    Store(&PlayerCloudData::playerLastLevel, Bits(value));
    PlayerLevelChanged.Invoke(value);
}

// Post counters.

std::int32_t VLPlayerData::post() const { return Signed(Record().post); }
// The total is stored apart from the per-kind counts below and is not their computed sum: writing
// one leaves the others alone, so a caller has to update each count it wants changed.
void VLPlayerData::post(std::int32_t value) {
    Store(&PlayerCloudData::post, Bits(value));
    PostCountChanged.Invoke(value);
}

std::int32_t VLPlayerData::freePost() const { return Signed(Record().freePost); }
void VLPlayerData::freePost(std::int32_t value) { Store(&PlayerCloudData::freePost, Bits(value)); }
// The same field as freePost, without the sign conversion. A count of 3000000000 written under
// this name reads as -1294967296 through freePost.
std::uint32_t VLPlayerData::MemePostCount() const { return Record().freePost; }
void VLPlayerData::MemePostCount(std::uint32_t value) { Store(&PlayerCloudData::freePost, value); }

std::int32_t VLPlayerData::taskPost() const { return Signed(Record().taskPost); }
void VLPlayerData::taskPost(std::int32_t value) { Store(&PlayerCloudData::taskPost, Bits(value)); }
std::uint32_t VLPlayerData::FoodPostCount() const { return Record().taskPost; }
// Raises no event under either name. Among the post counters only post(value) announces its
// change.
void VLPlayerData::FoodPostCount(std::uint32_t value) { Store(&PlayerCloudData::taskPost, value); }

std::int32_t VLPlayerData::gamePost() const { return Signed(Record().gamePost); }
void VLPlayerData::gamePost(std::int32_t value) { Store(&PlayerCloudData::gamePost, Bits(value)); }
std::uint32_t VLPlayerData::DressupPostCount() const { return Record().gamePost; }
void VLPlayerData::DressupPostCount(std::uint32_t value) { Store(&PlayerCloudData::gamePost, value); }

std::int32_t VLPlayerData::verifiedShopPost() const { return Signed(Record().verifiedShopPost); }
void VLPlayerData::verifiedShopPost(std::int32_t value) { Store(&PlayerCloudData::verifiedShopPost, Bits(value)); }
std::uint32_t VLPlayerData::TravelPostCount() const { return Record().verifiedShopPost; }
void VLPlayerData::TravelPostCount(std::uint32_t value) { Store(&PlayerCloudData::verifiedShopPost, value); }

// Social and reward counters.

std::uint64_t VLPlayerData::TotalLikesReceived() const { return Record().totalLikes; }
void VLPlayerData::TotalLikesReceived(std::uint64_t value) {
    // The event carries no number, so listeners call the getter and find the clamped total there.
    Store(&PlayerCloudData::totalLikes, Clamped(value));
    LikesCountChanged.Invoke();
}

std::uint64_t VLPlayerData::TotalCommentsReceived() const { return Record().totalCommentsReceived; }
void VLPlayerData::TotalCommentsReceived(std::uint64_t value) {
    Store(&PlayerCloudData::totalCommentsReceived, Clamped(value));
    CommentsCountChanged.Invoke();
}

std::uint64_t VLPlayerData::totalUploadsBoosted() const { return Record().totalUploadsBoosted; }
void VLPlayerData::totalUploadsBoosted(std::uint64_t value) {
    Store(&PlayerCloudData::totalUploadsBoosted, Clamped(value));
    UploadBoosted.Invoke();
}

std::uint64_t VLPlayerData::maximumComments() const { return Record().maximumComments; }
// Stores what it is given, even a number smaller than the one before. Comparing with the old
// maximum is up to the caller, here and in maximumLikes.
void VLPlayerData::maximumComments(std::uint64_t value) { Store(&PlayerCloudData::maximumComments, Clamped(value)); }

std::uint64_t VLPlayerData::maximumLikes() const { return Record().maximumLikes; }
void VLPlayerData::maximumLikes(std::uint64_t value) { Store(&PlayerCloudData::maximumLikes, Clamped(value)); }

std::int32_t VLPlayerData::totalVerifiedComments() const { return Signed(Record().totalVerifiedComments); }
void VLPlayerData::totalVerifiedComments(std::int32_t value) {
    Store(&PlayerCloudData::totalVerifiedComments, Bits(value));
}

std::int32_t VLPlayerData::CommentTagCount() { return Signed(Record().commentTagCount); }
// A static setter has no object whose event it could raise, so code that shows this count has to
// read it again.
void VLPlayerData::CommentTagCount(std::int32_t value) { Store(&PlayerCloudData::commentTagCount, Bits(value)); }

std::int32_t VLPlayerData::PostTagCount() { return Signed(Record().postTagCount); }
void VLPlayerData::PostTagCount(std::int32_t value) { Store(&PlayerCloudData::postTagCount, Bits(value)); }

std::uint32_t VLPlayerData::FriendsCount() const { return Record().friendsCount; }
void VLPlayerData::FriendsCount(std::uint32_t value) {
    // The parameter is already as wide as the field, so no clamping takes place. A caller holding
    // a 64-bit number has to limit it before the call, as the implicit conversion would wrap.
    Store(&PlayerCloudData::friendsCount, value);
    FriendsCountChanged.Invoke();
}

std::uint32_t VLPlayerData::TotalUsersTaggedOnComments() const { return Record().totalUsersTaggedOnComments; }
void VLPlayerData::TotalUsersTaggedOnComments(std::uint32_t value) {
    Store(&PlayerCloudData::totalUsersTaggedOnComments, value);
    TaggedFriendOnCommentEvent.Invoke();
}

std::uint32_t VLPlayerData::TotalUsersTaggedOnPost() const { return Record().totalUsersTaggedOnPosts; }
void VLPlayerData::TotalUsersTaggedOnPost(std::uint32_t value) {
    // The value is the new total, not an amount to add: to count 2 more on top of 5, a caller
    // reads 5 and writes 7. The event is raised on any write, including one that lowers the total.
    Store(&PlayerCloudData::totalUsersTaggedOnPosts, value);
    TaggedFriendOnPostEvent.Invoke();
}

std::uint32_t VLPlayerData::SuccessfulInvites() const { return Record().successfulInvites; }
void VLPlayerData::SuccessfulInvites(std::uint32_t value) {
    Store(&PlayerCloudData::successfulInvites, value);
    InvitedFriend.Invoke();
}

std::uint32_t VLPlayerData::TotalPostsLikedByUsers() const { return Record().totalPostsLikedByUser; }
void VLPlayerData::TotalPostsLikedByUsers(std::uint32_t value) {
    Store(&PlayerCloudData::totalPostsLikedByUser, value);
    UserLikedPost.Invoke();
}

std::uint32_t VLPlayerData::TotalCommentsPosted() const { return Record().totalCommentsPosted; }
void VLPlayerData::TotalCommentsPosted(std::uint32_t value) {
    Store(&PlayerCloudData::totalCommentsPosted, value);
    PostedComment.Invoke();
}

std::uint32_t VLPlayerData::AvatarChangeCount() const { return Record().avatarChangeCount; }
// Sets the count outright. AvatarNumber(value) already adds one for each call, so a caller that
// also raises the count here would count the same change twice.
void VLPlayerData::AvatarChangeCount(std::uint32_t value) { Store(&PlayerCloudData::avatarChangeCount, value); }

std::uint32_t VLPlayerData::IAPCount() const { return Record().inAppPurchasesCount; }
void VLPlayerData::IAPCount(std::uint32_t value) { Store(&PlayerCloudData::inAppPurchasesCount, value); }

std::uint32_t VLPlayerData::LoginCount() const { return Record().loginCount; }
void VLPlayerData::LoginCount(std::uint32_t value) { Store(&PlayerCloudData::loginCount, value); }

// Wardrobe statistics, story and comment modes.

std::int32_t VLPlayerData::totalOnePieceCount() const { return Signed(Record().totalOnePieceCount); }
// From here on the setters only store the value and mark the record. None raises an event, so a
// screen showing one of these values has to read it again after a change.
void VLPlayerData::totalOnePieceCount(std::int32_t value) { Store(&PlayerCloudData::totalOnePieceCount, Bits(value)); }

std::int32_t VLPlayerData::totalTopCount() const { return Signed(Record().totalTopCount); }
void VLPlayerData::totalTopCount(std::int32_t value) { Store(&PlayerCloudData::totalTopCount, Bits(value)); }

std::int32_t VLPlayerData::totalBottomCount() const { return Signed(Record().totalBottomCount); }
void VLPlayerData::totalBottomCount(std::int32_t value) { Store(&PlayerCloudData::totalBottomCount, Bits(value)); }

std::int32_t VLPlayerData::totalHairstyleCount() const { return Signed(Record().totalHairStyleCount); }
void VLPlayerData::totalHairstyleCount(std::int32_t value) {
    Store(&PlayerCloudData::totalHairStyleCount, Bits(value));
}

std::int32_t VLPlayerData::totalShoesCount() const { return Signed(Record().totalShoesCount); }
void VLPlayerData::totalShoesCount(std::int32_t value) { Store(&PlayerCloudData::totalShoesCount, Bits(value)); }

std::int32_t VLPlayerData::totalAccessoriesCount() const { return Signed(Record().totalAccesoriesCount); }
void VLPlayerData::totalAccessoriesCount(std::int32_t value) {
    Store(&PlayerCloudData::totalAccesoriesCount, Bits(value));
}

// Story progress is read and written without the Signed and Bits conversions that the counts
// around it use.
std::int32_t VLPlayerData::StoryProgress() const { return Record().storyProgress; }
void VLPlayerData::StoryProgress(std::int32_t value) { Store(&PlayerCloudData::storyProgress, value); }

std::int32_t VLPlayerData::isSarcasmMessageShown() { return Signed(Record().isSarcasmMessageShown); }
void VLPlayerData::isSarcasmMessageShown(std::int32_t value) {
    // The number is stored as given; nothing here limits it to 0 or 1.
    Store(&PlayerCloudData::isSarcasmMessageShown, Bits(value));
}

std::int32_t VLPlayerData::isSarcasmModeEnabled() { return Signed(Record().isSarcasmModeEnabled); }
void VLPlayerData::isSarcasmModeEnabled(std::int32_t value) {
    Store(&PlayerCloudData::isSarcasmModeEnabled, Bits(value));
}

// Achievements and best shots.

const PlayerCloudData::IntList& VLPlayerData::UnlockedAchievements() const { return Record().unlockedAchievements; }
void VLPlayerData::UnlockedAchievements(PlayerCloudData::IntList value) {
    // The given list takes the place of the old one and nothing is merged. To add 7 to a list of 3
    // and 5, a caller copies the list, appends, and passes 3, 5 and 7.
    Store(&PlayerCloudData::unlockedAchievements, std::move(value));
}

const PlayerCloudData::AchievementList& VLPlayerData::PendingAchievements() const {
    return Record().pendingAchievements;
}
void VLPlayerData::PendingAchievements(PlayerCloudData::AchievementList value) {
    // The pending list, the unlocked list and the dates are separate fields. Moving an achievement
    // from pending to unlocked takes a write to each field concerned, as no setter here updates
    // another.
    Store(&PlayerCloudData::pendingAchievements, std::move(value));
}

const PlayerCloudData::DateMap& VLPlayerData::AchievementDate() const { return Record().achievementDates; }
void VLPlayerData::AchievementDate(PlayerCloudData::DateMap value) {
    Store(&PlayerCloudData::achievementDates, std::move(value));
}

const PlayerCloudData::BestShotArray& VLPlayerData::BestShots() const { return Record().bestShots; }
void VLPlayerData::BestShots(PlayerCloudData::BestShotArray value) {
    // Replaces the whole array, so changing one entry means passing the others along unchanged.
    Store(&PlayerCloudData::bestShots, std::move(value));
}

// Consent and notifications.

bool VLPlayerData::GameTunePrivacyConsent() const { return Record().gameTunePrivacyConsent; }
void VLPlayerData::GameTunePrivacyConsent(bool value) { Store(&PlayerCloudData::gameTunePrivacyConsent, value); }

bool VLPlayerData::PrivacyConsentShown() const { return Record().privacyConsentShown; }
void VLPlayerData::PrivacyConsentShown(bool value) { Store(&PlayerCloudData::privacyConsentShown, value); }

bool VLPlayerData::ShowNotification() const { return Record().showNotifications; }
void VLPlayerData::ShowNotification(bool value) { Store(&PlayerCloudData::showNotifications, value); }

bool VLPlayerData::CollectUserAnalytics() const { return Record().collectUserAnalytics; }
// Only the stored choice changes here; the setter itself starts or stops no collection.
void VLPlayerData::CollectUserAnalytics(bool value) { Store(&PlayerCloudData::collectUserAnalytics, value); }

bool VLPlayerData::CollectAdsAnalytics() const { return Record().collectAdsAnalytics; }
void VLPlayerData::CollectAdsAnalytics(bool value) { Store(&PlayerCloudData::collectAdsAnalytics, value); }

// Tutorial flags.

bool VLPlayerData::IsDressupTutorialComplete() { return Record().isDressupTutorialComplete; }
void VLPlayerData::IsDressupTutorialComplete(bool value) {
    // False is accepted as well and clears the flag, so a tutorial can be set back to not
    // completed through the same setter.
    Store(&PlayerCloudData::isDressupTutorialComplete, value);
}

bool VLPlayerData::IsMemeTutorialComplete() { return Record().isMemeGameTutorialComplete; }
void VLPlayerData::IsMemeTutorialComplete(bool value) { Store(&PlayerCloudData::isMemeGameTutorialComplete, value); }

bool VLPlayerData::IsFoodTutorialComplete() { return Record().isFoodGameTutorialComplete; }
void VLPlayerData::IsFoodTutorialComplete(bool value) { Store(&PlayerCloudData::isFoodGameTutorialComplete, value); }

bool VLPlayerData::IsTravelTutorialComplete() { return Record().isTravelGameTutorialComplete; }
void VLPlayerData::IsTravelTutorialComplete(bool value) {
    Store(&PlayerCloudData::isTravelGameTutorialComplete, value);
}

bool VLPlayerData::IsHomeTutorialComplete() { return Record().isHomeTutorialComplete; }
void VLPlayerData::IsHomeTutorialComplete(bool value) { Store(&PlayerCloudData::isHomeTutorialComplete, value); }

bool VLPlayerData::IsUploadFlowTutorialComplete() { return Record().isUploadFlowTutorialComplete; }
void VLPlayerData::IsUploadFlowTutorialComplete(bool value) {
    Store(&PlayerCloudData::isUploadFlowTutorialComplete, value);
}

// Saved files hold the feedback-flow tutorial in the upload-flow flag; the record's own feedback flag stays false.
bool VLPlayerData::IsFeedbackFlowTutorialComplete() { return Record().isUploadFlowTutorialComplete; }
// Writes the field that IsUploadFlowTutorialComplete uses, so after a call under either name both
// getters agree. Clearing one therefore clears the other too.
void VLPlayerData::IsFeedbackFlowTutorialComplete(bool value) {
    Store(&PlayerCloudData::isUploadFlowTutorialComplete, value);
}

// Walks the thresholds and stops at the first one above the follower count; its index plus one is
// the level. With 2999 followers it stops at index 0, level 1; with 3000 it stops at 10000, index
// 1, level 2. The table must stay in ascending order, or a large early entry would end the search
// too soon.
std::int32_t VLPlayerData::GetPlayerLevel() {
    const std::uint32_t followers = Record().followers;
    for (std::size_t i = 0; i < followersRequired.size(); ++i) {
        // Strictly greater, so a count equal to a threshold has reached it. The cast makes both
        // sides unsigned, which relies on the table holding no negative number.
        if (static_cast<std::uint32_t>(followersRequired[i]) > followers) return static_cast<std::int32_t>(i + 1);
    }
    // Reached from 100000000 followers on. The table size, 15, is also what the last index gives
    // (14 + 1), so passing the last threshold keeps the level at 15.
    return static_cast<std::int32_t>(followersRequired.size());
}

}  // namespace vellora
