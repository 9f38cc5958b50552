/*
 * Runs the upload slots from queuing a post to freeing its slot. QueuePost builds the record from
 * the mini-game's current choice, gives it a wait that includes the time left in the slot ahead,
 * and starts countdown and reminder. Timer callbacks or a payment bring the slot to UPLOADED, and
 * Collect hands it to the registered pay-out. EmptyQueuedPost then frees the slot and later posts
 * move forward. At most one collect runs at a time, held in collecting_, and the slot lists are
 * filled in Awake before anything else here can use them.
 */
#include "posting/queue/PostQueueManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/save/PlayerRecord.h"
#include "core/save/VLPlayerData.h"
#include "core/services/GetSocialManager.h"
#include "core/singletons/WaitAndExecute.h"
#include "core/time/TimerUtils.h"
#include "core/util/Conversion.h"
#include "core/util/LargeNumberHelper.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/settings/Settings.h"
#include "platform/views/Popup.h"
#include "platform/views/Views.h"
#include "posting/records/CreateUserCommentArray.h"
#include "posting/records/DressupPostData.h"
#include "posting/records/FoodPostData.h"
#include "posting/records/MemePostData.h"
#include "posting/records/TravelPostData.h"
#include "progression/rewards/PostReward.h"
#include "progression/rewards/RewardManager.h"
#include "progression/shop/VLShopManager.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/tutorial/TutorialController.h"

namespace vellora {

namespace {

using Status = QueuedPost::QueuedPostStatus;

// A kind read back from a stored slot can hold any number, so it is tested here before a switch or
// a table is asked about it.
bool KnownKind(UserPostType kind) {
    const auto value = static_cast<std::int32_t>(kind);
    return value >= 0 && value <= 3;
}

std::string KindName(UserPostType kind) { return std::to_string(static_cast<std::int32_t>(kind)); }

// An index into a list of `size` entries.
bool Within(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

std::string SlotName(int slot) { return "Upload slot " + std::to_string(slot); }

// The states in which a post is not finished yet, whether it stands behind another one or counts
// down itself.
bool Waiting(Status status) { return status == Status::QUEUED || status == Status::UPLOADING; }

// The kind as the upload-now popup's heading names it.
std::string KindTitle(UserPostType kind) {
    switch (kind) {
        case UserPostType::dressup: return "Dressup";
        case UserPostType::meme: return "Meme";
        case UserPostType::travel: return "Travel";
        case UserPostType::food: return "Food";
    }
    throw std::out_of_range("postType");
}

// The verified tier a paid travel upload kept for its post: 1 to 4, none for any other stored value.
std::optional<int> KeptTravelTier() {
    // The stored number is measured from TravelV0: a value three above it gives tier 3, while
    // TravelV0 itself gives 0 and so counts as nothing paid.
    const int stored = platform::Settings::Current().GetInt(TravelCatalogue::VerifiedRewardTypeKey,
                                                            static_cast<int>(RewardType::NoReward));
    const int tier = stored - static_cast<int>(RewardType::TravelV0);
    if (tier < 1 || tier > 4) return std::nullopt;
    return tier;
}

std::string ToJson(const WaitTimeStruct& wait) {
    return "{\"days\":" + std::to_string(wait.days) + ",\"hours\":" + std::to_string(wait.hours) +
           ",\"minutes\":" + std::to_string(wait.minutes) + ",\"seconds\":" + std::to_string(wait.seconds) + "}";
}

}  // namespace

// The count of verified comments is the tier, held between 0 and the highest one, so more comments
// than there are tiers still earn the top tier. A kind and tier without a reward type give
// NoReward.
RewardType PostQueueManager::RewardTypeOf(UserPostType kind, int verifiedComments) {
    const int tier = std::clamp(verifiedComments, 0, PostReward::Tiers - 1);
    return PostReward{kind, tier}.Type().value_or(RewardType::NoReward);
}

void PostQueueManager::Awake() {
    engine::Node& node = GetNode();
    for (int slot = 0; slot < SlotCount; ++slot) {
        // The timer's id carries the slot number, and the callbacks get it back by subtracting
        // FirstTimerId. Timers and posts are added in the same order, so one index fits both
        // lists.
        TimeController& timer = node.AddComponent<TimeController>(FirstTimerId + slot);
        timeControllers.emplace_back(&timer);
        queuedPosts.push_back(std::make_unique<QueuedPost>(slot, *this, timer));
    }
}

// Subscribed before Start lets the timers poll, so a countdown that completes at once is not
// missed.
void PostQueueManager::OnEnable() {
    for (const auto& timer : timeControllers) {
        timerSubscriptions_.push_back(timer->CompletedCallback.Subscribe([this](int id) { TimeControllerCompleted(id); }));
        timerSubscriptions_.push_back(timer->InProgressCallback.Subscribe(
            [this](int id, std::uint64_t start, std::uint64_t wait) { TimerRunningCallback(id, start, wait); }));
    }
}

// The callbacks hold a bare this, so they must not stay subscribed while the component is
// disabled.
void PostQueueManager::OnDisable() { timerSubscriptions_.clear(); }

void PostQueueManager::Start() {
    RestoreSlots();
    // Only now the countdowns poll: one that ran out while the game was closed completes at once, into a slot
    // that has been taken up.
    for (const auto& timer : timeControllers) timer->Init();
}

void PostQueueManager::Drop(QueuedPost& slot, const std::string& why) {
    engine::Log::Error("Upload slot " + std::to_string(slot.Index) + " cannot be taken up (" + why + "); it is freed");
    slot.ResetItem();
}

// Takes each stored slot through the same gates in order: status, booking, kind, record. The first
// one it fails frees the slot, and the remaining slots are still restored.
void PostQueueManager::RestoreSlots() {
    for (const auto& slot : queuedPosts) {
        // The raw number is tested before Status() is used, because the code below relies on a
        // status it knows.
        const std::int32_t stored = slot->StoredStatus();
        if (stored < 0 || stored > QueuedPost::MaxStatus) {
            Drop(*slot, "unknown status " + std::to_string(stored));
            continue;
        }
        const Status status = slot->Status();
        if (status == Status::AVAILABLE) continue;
        if (status == Status::BOOKED) {
            // A booking lasts only while a post is being queued; the run that made it ended meanwhile.
            engine::Log::Warning("Upload slot " + std::to_string(slot->Index) + " was left booked; it is freed");
            slot->ResetItem();
            continue;
        }
        const UserPostType kind = slot->PostType();
        if (!KnownKind(kind)) {
            Drop(*slot, "unknown post type " + KindName(kind));
            continue;
        }
        const auto post = slot->PostData();
        if (!post) {
            Drop(*slot, "unreadable post: " + post.Error());
            continue;
        }
        // The reward type is worked out again from the post itself: a travel post with two
        // verified comments comes back as travel tier 2.
        const auto verified = std::count_if(post->comments.begin(), post->comments.end(),
                                            [](const UserComment& comment) { return comment.verified; });
        slot->RewardType = RewardTypeOf(kind, static_cast<int>(verified));
        slot->StartTime = slot->Timer().StartTime();
    }
    // Freed slots leave gaps, and a waiting slot may stand behind one that finished: let each move on.
    for (const auto& slot : queuedPosts) {
        if (slot->Status() == Status::QUEUED) slot->Refresh();
    }
}

// Throws std::out_of_range for a bad index; a negative one becomes a huge number in the cast and
// is refused as well. Callers with an index from outside test it first.
QueuedPost& PostQueueManager::Slot(int slot) const { return *queuedPosts.at(static_cast<std::size_t>(slot)); }

bool PostQueueManager::IsQueueSlotAvailable() const {
    return std::any_of(queuedPosts.begin(), queuedPosts.end(),
                       [](const auto& slot) { return slot->Status() == Status::AVAILABLE; });
}

int PostQueueManager::GetReadySlotsCount() const {
    return static_cast<int>(std::count_if(queuedPosts.begin(), queuedPosts.end(),
                                          [](const auto& slot) { return slot->Status() == Status::UPLOADED; }));
}

// Gives the lowest free slot, or -1 when there is none. With `book` the slot is marked at once, so
// a second call cannot hand out the same one.
int PostQueueManager::GetAvailableQueueIndex(bool book) {
    for (const auto& slot : queuedPosts) {
        if (slot->Status() != Status::AVAILABLE) continue;
        if (book) slot->Status(Status::BOOKED);
        return slot->Index;
    }
    return -1;
}

// Unlike Slot, a bad index is logged and answered with nullopt, so a tap or a collect for a slot
// that does not exist ends quietly.
std::optional<QueuedPost::QueuedPostStatus> PostQueueManager::GetQueueSlotStatus(int slot) const {
    if (!Within(slot, queuedPosts.size())) {
        engine::Log::Error("Invalid Slot Index " + std::to_string(slot));
        return std::nullopt;
    }
    return Slot(slot).Status();
}

// With slot -1 the first free slot is taken; otherwise the given one must be free or booked. The
// post is built before the slot is written, so content that is refused leaves no half-filled slot
// behind. Returns true only when the post is stored with its countdown.
bool PostQueueManager::QueuePost(UserPostType kind, int slot) {
    if (slot != -1 && !Within(slot, queuedPosts.size())) {
        engine::Log::Error("Invalid Slot Index " + std::to_string(slot) + "; the post is not queued");
        return false;
    }
    // Looked up without booking, since building the post can still fail and an unbooked slot then
    // needs no giving back.
    const int target = slot == -1 ? GetAvailableQueueIndex(false) : slot;
    if (target == -1) {
        engine::Log::Error("No upload slot is free; the post is not queued");
        return false;
    }
    QueuedPost& queued = Slot(target);
    // Kept for the failure path: only a slot that was already booked has to be reset there.
    const Status before = queued.Status();
    if (before != Status::AVAILABLE && before != Status::BOOKED) {
        engine::Log::Error("Upload slot " + std::to_string(target) + " is not free; the post is not queued");
        return false;
    }
    auto prepared = BuildPost(kind);
    if (!prepared) {
        engine::Log::Error("The post of type " + KindName(kind) + " is not queued: " + prepared.Error());
        // A slot the caller booked for it is given back.
        if (before == Status::BOOKED) queued.ResetItem();
        return false;
    }
    queued.Status(Status::BOOKED);
    // A post uploads at once unless the one directly ahead is still waiting. Slot 1 is QUEUED
    // behind an uploading slot 0, but UPLOADING when slot 0 is free or finished. Slot 0 has
    // nothing ahead of it.
    Status status = Status::UPLOADING;
    if (target > 0) {
        const Status previous = Slot(target - 1).Status();
        if (previous == Status::UPLOADING || previous == Status::QUEUED) status = Status::QUEUED;
    }
    // The wait of a queued post already contains what is left in the slot ahead, so its timer and
    // its reminder both run from now.
    const auto waitMs = static_cast<std::uint64_t>(GetPostWaitTime(kind, target, false).TotalMilliseconds());
    queued.QueuePost(kind, prepared->post, prepared->rewardType, status, waitMs);
    // A paid tier goes with one travel post only.
    if (kind == UserPostType::travel) {
        platform::Settings::Current().SetInt(TravelCatalogue::VerifiedRewardTypeKey, static_cast<int>(RewardType::NoReward));
    }
    ScheduleNotification(kind, waitMs, target);
    OnPostQueued.Invoke(target);
    // Tested after the slot was filled, so the event comes with the post that took the last free
    // slot, and after that post's own event.
    if (!IsQueueSlotAvailable()) OnQueueFull.Invoke();
    return true;
}

// Fills in what every kind shares and leaves the kind's own content to BuildPostData. One count of
// verified comments drives the reward type, the followers and the comments, so the three agree.
ParseResult<PostQueueManager::PreparedPost> PostQueueManager::BuildPost(UserPostType kind) const {
    if (!KnownKind(kind)) return ParseResult<PreparedPost>::Failure("postType " + KindName(kind) + " is unknown");
    if (!rewardManager || !commentsPlayerData) {
        return ParseResult<PreparedPost>::Failure("the reward and comment tables are not set");
    }
    try {
        RewardManager& rewards = RewardManager::Instance();
        // A paid travel upload brings its own count: no draw, and no cap below level 5.
        const std::optional<int> paid = kind == UserPostType::travel ? KeptTravelTier() : std::nullopt;
        const int verified = paid ? *paid : rewards.GetVerifiedCommentsCount();
        PreparedPost prepared;
        // Comes before the likes, which are looked up by this reward type.
        prepared.rewardType = RewardTypeOf(kind, verified);
        UserPost& post = prepared.post;
        post.type = kind;
        post.fakeLikes = rewardManager->GetFakeLikes(prepared.rewardType);
        post.userId = GetSocialManager::Instance().User().id;
        post.isBoosted = false;
        post.postId = 0;
        post.followersFromPost = rewards.GetGoldRewardForPost(kind, verified);
        return BuildPostData(kind, verified, std::move(prepared));
    } catch (const std::exception& error) {
        // The pickers and the mini-games refuse content they do not hold.
        return ParseResult<PreparedPost>::Failure(error.what());
    }
}

// Adds the record, caption, tagged friends and comment texts of one kind. A choice that the
// catalogue does not hold is answered with a Failure, which QueuePost logs before it gives up the
// slot.
ParseResult<PostQueueManager::PreparedPost> PostQueueManager::BuildPostData(UserPostType kind, int verifiedComments,
                                                                            PreparedPost prepared) const {
    UserPost& post = prepared.post;
    // The fan comments over the kind's own texts, for every kind but dress-up.
    const auto fanLines = [&](const std::vector<std::string>& texts) {
        // The catalogue supplies the texts; the comment table makes the post's lines from them and
        // the verified count.
        const auto lines = commentsPlayerData->GetComments(texts, verifiedComments);
        return std::vector<std::string>(lines.begin(), lines.end());
    };
    std::vector<std::string> lines;
    switch (kind) {
        case UserPostType::dressup: {
            if (!gameData) return ParseResult<PreparedPost>::Failure("the dress-up picture store is not set");
            const VLGameData::GameImageData& picture = gameData->_tempImageData;
            if (picture.IsAvailable()) return ParseResult<PreparedPost>::Failure("no dress-up picture is stored");
            const VLPlayerData::Gender gender = VLPlayerData::gender();
            // The quality the outfit was rated, which the post also stores.
            const DressQuality quality = VLGameData::CurrentDressQuality();
            DressupPostData data;
            data.gender = static_cast<std::int32_t>(gender);
            data.ImageId = 0;
            data.Situation = picture.Situation();
            data.DressDetails = picture.DressDetails();
            data.AvatarBackgroundID = picture.AvatarBackgroundID();
            data.AvatarSkinTone = picture.AvatarSkinTone();
            data.DressQuality = static_cast<std::int32_t>(quality);
            post.postData = data.ToJsonText();
            post.description = picture.Description();
            post.taggedUsers = VLGameData::CurrentTaggedUsers;
            // Dress-up comments depend on how the outfit was rated and on the avatar's gender, so
            // they come from the comment table and not from a catalogue.
            lines = commentsPlayerData->GetComments(quality, gender, verifiedComments, true);
            break;
        }
        case UserPostType::meme: {
            if (!memeData) return ParseResult<PreparedPost>::Failure("the meme content is not there");
            const MemeCatalogue& memes = *memeData;
            MemePostData data;
            data.ImageId = memes.CurrentMemeIndex();
            data.MemeGenreId = memes.CurrentMemeGenre();
            data.MemeTemplateId = memes.CurrentMemeTemplateIndex();
            const auto& topics = memes.All_Memes();
            // The order of the tests matters: each index is proved before the next test uses it to
            // reach a deeper list.
            if (!Within(data.MemeGenreId, topics.size()) ||
                !Within(data.MemeTemplateId, topics[data.MemeGenreId].listSubImages.size()) ||
                !Within(data.ImageId, topics[data.MemeGenreId].listSubImages[data.MemeTemplateId].MemesImagesData.size())) {
                return ParseResult<PreparedPost>::Failure("the chosen meme " + data.ToJsonText() + " is not in the catalogue");
            }
            const auto& meme =
                topics[data.MemeGenreId].listSubImages[data.MemeTemplateId].MemesImagesData[data.ImageId];
            // The caption index is not part of the record. Its text is copied into the
            // description, so the post keeps its caption whatever is chosen next.
            const int caption = memes.CurrentMemeDescriptionIndex();
            if (!Within(caption, meme.MemePostdata.size())) {
                return ParseResult<PreparedPost>::Failure("no caption " + std::to_string(caption) + " of the meme");
            }
            post.postData = data.ToJsonText();
            post.description = meme.MemePostdata[caption].Description;
            post.taggedUsers = memes.CurrentTaggedUsers();
            lines = fanLines(memes.GetMemeComments(VLCommentsPlayerData::CommentsPerPost));
            break;
        }
        case UserPostType::travel: {
            if (!travelData) return ParseResult<PreparedPost>::Failure("the travel content is not there");
            const TravelCatalogue& travel = *travelData;
            TravelPostData data;
            data.ImageId = travel.CurrentImageIndex();
            data.countryId = travel.CurrentCountryIndex();
            const auto& cities = travel.AllCities();
            // The country is tested first because the second test already indexes the cities with
            // it.
            if (!Within(data.countryId, cities.size()) || !Within(data.ImageId, cities[data.countryId].Place.size())) {
                return ParseResult<PreparedPost>::Failure("the chosen place " + data.ToJsonText() + " is not in the catalogue");
            }
            const auto& place = cities[data.countryId].Place[data.ImageId];
            const int caption = travel.CurrentTravelDescriptionIndex();
            if (!Within(caption, place.CaptionData.size())) {
                return ParseResult<PreparedPost>::Failure("no caption " + std::to_string(caption) + " of the place");
            }
            post.postData = data.ToJsonText();
            post.description = place.CaptionData[caption].descriptions;
            post.taggedUsers = travel.CurrentTaggedUsers();
            lines = fanLines(travel.GetComments(VLCommentsPlayerData::CommentsPerPost));
            break;
        }
        case UserPostType::food: {
            if (!foodGameData) return ParseResult<PreparedPost>::Failure("the food game is not there");
            FoodGameResult& food = *foodGameData;
            post.postData = food.CurrentPostData();
            // The food game delivers finished JSON, which is stored as it is. It is parsed here
            // only as a test, so an unreadable meal stops the queuing and not the later drawing.
            if (auto meal = FoodPostData::FromJsonText(post.postData); !meal) {
                return ParseResult<PreparedPost>::Failure("the stored meal is unreadable: " + meal.Error());
            }
            post.description = food.CurrentPostDescription();
            post.taggedUsers = food.CurrentTaggedUsers();
            lines = fanLines(food.GenerateComments(VLCommentsPlayerData::CommentsPerPost, std::nullopt));
            break;
        }
    }
    post.comments = CreateUserCommentArray(lines);
    return prepared;
}

// A kind without an entry in the static table gets a wait of zero, whereas GetPostSkipCost throws
// for it.
PostQueueManager::WaitTimeStruct PostQueueManager::GetStaticTimeForPostType(UserPostType kind) const {
    return waitTimes.staticWaitTimes.ForKind(kind).value_or(WaitTimeStruct{});
}

// An uploading post is priced by its running timer. One that is not uploading is priced by the
// static time of its kind, because its timer would also count the post ahead of it.
int PostQueueManager::GetPostSkipCost(int slot) const {
    const QueuedPost& post = Slot(slot);
    std::uint64_t seconds = 0;
    if (post.Status() == Status::UPLOADING) {
        seconds = TimerUtils::GetTotalSeconds(post.Timer().StartTime(), post.Timer().WaitTime(), 0);
    } else {
        const auto wait = waitTimes.staticWaitTimes.ForKind(post.PostType());
        if (!wait) throw std::out_of_range("postType");
        // A negative table value counts as zero, and parts of a second are dropped: 90,500 ms are
        // priced as 90 seconds.
        seconds = static_cast<std::uint64_t>(std::max<std::int64_t>(wait->TotalMilliseconds(), 0) / 1'000);
    }
    // The cap is applied while the number is still 64 bits wide, so a huge price does not wrap
    // when it becomes an int.
    return static_cast<int>(std::min<std::uint64_t>(Conversion::Time2Gold(seconds), std::numeric_limits<int>::max()));
}

// A timer that is not running gives all zeros, so callers can add or subtract the result without
// asking first.
PostQueueManager::WaitTimeStruct PostQueueManager::GetWaitTimeStructFromTimer(int slot) const {
    const TimeController& timer = Slot(slot).Timer();
    if (timer.Status() != TimeController::TimeStatus::InProgress) return {};
    const std::uint64_t seconds = TimerUtils::GetTotalSeconds(timer.StartTime(), timer.WaitTime(), 0);
    return {TimerUtils::GetDaysLeft(seconds), TimerUtils::GetHoursLeft(seconds), TimerUtils::GetMinutesLeft(seconds),
            TimerUtils::GetSecondsLeft(seconds)};
}

// Works out the wait in three steps: the tutorial's own times first, then the base time of the
// kind, then the time left in the slot ahead. `baseOnly` stops after the second step.
PostQueueManager::WaitTimeStruct PostQueueManager::GetPostWaitTime(UserPostType kind, int slot, bool baseOnly) const {
    const PlayerCloudData& record = PlayerRecord::Current().Data();
    if (!record.isMiniGamesTutorialComplete && !TutorialController::IsTutorialPaused()) {
        return VLPlayerData::IsFoodTutorialComplete() ? _tutorialWaitTime : WaitTimeStruct{};
    }
    std::optional<WaitTimeStruct> base;
    // The table by player level is asked unless static times are switched on. A level or kind it
    // does not hold falls back to the static time.
    if (!waitTimes.useStaticWaitTime) base = waitTimes.waitTimeData.GetWaitTime(record.playerLastLevel, kind);
    if (!base) base = GetStaticTimeForPostType(kind);
    // The tests run left to right, so slot 0, -1 and an index past the end are sorted out before
    // Slot(slot - 1) is read. A finished post ahead adds no time.
    if (baseOnly || slot <= 0 || !Within(slot, queuedPosts.size()) || Slot(slot - 1).Status() == Status::UPLOADED) {
        return *base;
    }
    // Fields are added one by one without a carry: 40 minutes left ahead and a base of 45 give 85
    // minutes, not 1 hour 25.
    const WaitTimeStruct left = GetWaitTimeStructFromTimer(slot - 1);
    const WaitTimeStruct sum{left.days + base->days, left.hours + base->hours, left.minutes + base->minutes,
                             left.seconds + base->seconds};
    // Only the days field is compared. A sum above the threshold is given up for the base time
    // alone.
    return sum.days > MaxWaitDaysThreshold ? *base : sum;
}

// The owner is kept beside the callback so that BeginCollect and Collect can test that it still
// exists before they use the callback.
void PostQueueManager::SetRewardSlot(const engine::Object& owner, SlotReward reward) {
    rewardOwner_ = &owner;
    rewardSlot_ = std::move(reward);
}

void PostQueueManager::QueueItemClicked(int slot) {
    const auto status = GetQueueSlotStatus(slot);
    if (!status || *status == Status::AVAILABLE) return;
    // A collect blocks taps on every slot, not only on its own, because collecting_ has room for a
    // single one.
    if (IsCollecting()) {
        engine::Log::Warning("A tap on " + SlotName(slot) + " is refused: the post of slot " +
                             std::to_string(collecting_->slot) + " is being collected");
        return;
    }
    switch (*status) {
        case Status::QUEUED:
        case Status::UPLOADING: ShowUploadNowPopup(slot); break;
        case Status::UPLOADED: UploadPostAndRewardUser(slot, false); break;
        default: engine::Log::Error(SlotName(slot) + " is booked; a tap on it does nothing"); break;
    }
}

void PostQueueManager::ShowUploadNowPopup(int slot) {
    engine::Ref<platform::Popup> popup = platform::Views::Current().GetPopup(UploadNowPopup);
    if (!popup) return;
    const UserPostType kind = Slot(slot).PostType();
    // Worked out once and passed on to PayToFinish, so the player pays the price shown even though
    // the countdown goes on while the popup is open.
    const int price = GetPostSkipCost(slot);
    popup->SetLabels({KindTitle(kind) + " Upload Rewards",
                      "Upload Now  <sprite=0>     " + LargeNumberHelper::LargeNumberShortner(price)});
    // Indexed by the number of the kind, so popupSprites needs one entry per kind in that order;
    // at() throws when one is missing.
    popup->SetImages({popupSprites.at(static_cast<std::size_t>(kind))});
    platform::Popup* shown = popup.Get();
    // The popup and the delayed call can outlive this manager, so both test the reference before
    // they use it.
    engine::Ref<PostQueueManager> self = this;
    popup->SetButtonActions({engine::Guard(*shown,
                                           [shown, self, slot, price] {
                                               shown->Hide();
                                               if (self) self->PayToFinish(slot, price);
                                           }),
                             engine::Guard(*shown, [shown] { shown->Hide(); })});
    popup->Show();
    WaitAndExecute::Instance().ExecuteAfterDelay(PopupCountdownDelay, [self, slot] {
        if (!self || !self->popupDisplayTime) return;
        // Read when the delay is over and not when the popup opened, so a timer changed in between
        // is shown with its new times.
        const TimeController& timer = self->Slot(slot).Timer();
        self->popupDisplayTime->SetupTime(timer.StartTime(), timer.WaitTime(), nullptr);
    });
}

void PostQueueManager::PayToFinish(int slot, int price) {
    // Read afresh, since the slot may have changed between opening the popup and the tap on its
    // button.
    const Status status = Slot(slot).Status();
    if (status == Status::UPLOADED) {
        // Its countdown ran out while the popup was open: there is nothing left to pay for.
        UploadPostAndRewardUser(slot, false);
        return;
    }
    if (!Waiting(status)) {
        engine::Log::Warning(SlotName(slot) + " no longer waits; nothing is paid");
        return;
    }
    VLShopManager* shop = VLShopManager::Instance();
    if (!shop) {
        engine::Log::Error("There is no shop to pay with; " + SlotName(slot) + " is not finished");
        return;
    }
    // Marked before paying, so that nothing else collects it while the payment goes through.
    if (!BeginCollect(slot)) return;
    // Shared with the purchase callback, which sets it. The flag is read straight after
    // BuyWithPremium returns, so the purchase has to be settled by then; if it was not, the
    // collect mark is taken back.
    auto paid = std::make_shared<bool>(false);
    engine::Ref<PostQueueManager> self = this;
    shop->BuyWithPremium(price, [self, paid, price] {
        *paid = true;
        QAnalyticsController::SendResourceEvent(RESOURCE_FLOW_TYPE::SINK, "VelloraMoney", static_cast<float>(price),
                                                "InstantUpload", "post_upload");
        if (self) self->Collect(true);
    });
    // Too little money: the shop offers more and the slot stays as it was.
    if (!*paid) collecting_.reset();
}

// Also accepts a post that is still waiting, which Collect then finishes early. True means that
// the collect was begun, not that the post was paid out. `paid` decides only whether the pending
// reminder is cancelled.
bool PostQueueManager::UploadPostAndRewardUser(int slot, bool paid) {
    const auto status = GetQueueSlotStatus(slot);
    if (!status) return false;
    if (*status == Status::AVAILABLE || *status == Status::BOOKED) {
        engine::Log::Error(SlotName(slot) + " holds no post to collect");
        return false;
    }
    if (!BeginCollect(slot)) return false;
    Collect(paid);
    return true;
}

// Claims the single collect for `slot`. A mark whose pay-out owner is gone is dropped first, as
// nobody is left to end it; one that is still alive refuses the newcomer.
bool PostQueueManager::BeginCollect(int slot) {
    if (collecting_ && !collecting_->payOut) {
        // Its reward screen went with its scene before the end: the post stays to be collected again.
        engine::Log::Warning("The collect of " + SlotName(collecting_->slot) + " ended unfinished with its scene");
        collecting_.reset();
    }
    if (collecting_) {
        engine::Log::Warning(SlotName(slot) + " is not collected: the post of slot " +
                             std::to_string(collecting_->slot) + " is being collected");
        return false;
    }
    if (!rewardSlot_ || !rewardOwner_) {
        engine::Log::Error("Nothing pays out collected posts; " + SlotName(slot) + " is not collected");
        return false;
    }
    // Both numbers start equal. The origin stays what the pay-out was told, while the other
    // follows the post when the queue shifts.
    collecting_ = CollectState{slot, slot, rewardOwner_};
    return true;
}

// Needs the mark set by BeginCollect and does nothing without it. Finishes the post if it still
// waits, lets the next slot move on, then hands the post to the pay-out. A refusal frees the slot,
// so a post that cannot be paid out does not block the queue.
void PostQueueManager::Collect(bool paid) {
    if (!collecting_) return;
    // Copied out because the pay-out below may end the collect and reset collecting_ before it
    // returns.
    const int origin = collecting_->origin;
    const int slot = collecting_->slot;
    QueuedPost& queued = Slot(slot);
    if (queued.Status() != Status::UPLOADED) {
        // Must run before the timer is cancelled: it reads the time saved from that timer, which
        // would then count as zero.
        UserSkippedTime(slot);
        // Finished now: its countdown must not run out into the slot later, and the slot behind it goes on.
        queued.Timer().Cancel();
        queued.Status(Status::UPLOADED);
    }
    // Comes after this slot is UPLOADED, so the next one finds a finished post ahead of it.
    if (Within(slot + 1, queuedPosts.size())) Slot(slot + 1).Refresh();
    // A post finished by payment no longer needs the reminder for its original end.
    if (paid) {
        CancelNotification(queued.NotificationId());
        queued.NotificationId("");
    }
    const bool collected = rewardOwner_ && rewardSlot_ && rewardSlot_(queued);
    // The pay-out may have ended the collect itself (EmptyQueuedPost) before it answered.
    if (!collected && collecting_ && collecting_->origin == origin) {
        engine::Log::Error("The post of " + SlotName(slot) + " cannot be collected; the slot is freed");
        EndCollect();
    }
}

// Takes the time saved by finishing `slot` off the posts behind it. With 10, 30 and 50 minutes
// left in slots 0 to 2, finishing slot 0 leaves 20 and 40.
void PostQueueManager::UserSkippedTime(int slot) {
    const WaitTimeStruct skipped = GetWaitTimeStructFromTimer(slot);
    const WaitTimeStruct first = GetWaitTimeStructFromTimer(0);
    engine::Log::Debug("Called user skipped Time with data: " + ToJson(skipped));
    const Status firstStatus = Slot(0).Status();
    // When slot 1 is finished while slot 0 still waits, the time left in slot 1 includes that of
    // slot 0, which was not skipped. With 10, 30 and 50 minutes left, slot 2 gets 50 - 30 + 10 =
    // 30: the 10 of slot 0 and its own 20.
    const bool giveBackFirst = slot == 1 && (firstStatus == Status::BOOKED || Waiting(firstStatus));
    for (int later = slot + 1; later < SlotCount; ++later) {
        QueuedPost& post = Slot(later);
        if (!Waiting(post.Status())) continue;
        const WaitTimeStruct left = GetWaitTimeStructFromTimer(later);
        // Subtracted field by field, so a single field may turn negative: 1 hour less 20 minutes
        // is hours 1, minutes -20.
        WaitTimeStruct wait{left.days - skipped.days, left.hours - skipped.hours, left.minutes - skipped.minutes,
                            left.seconds - skipped.seconds};
        if (giveBackFirst) {
            wait = {wait.days + first.days, wait.hours + first.hours, wait.minutes + first.minutes,
                    wait.seconds + first.seconds};
        }
        const std::uint64_t waitMs = post.UpdateTimer(wait);
        // The reminder comes as much earlier as the post now does.
        CancelNotification(post.NotificationId());
        post.NotificationId("");
        ScheduleNotification(post.PostType(), waitMs, later);
    }
}

// Called with the slot number the pay-out was given. It is compared with the origin, since the
// post may have moved meanwhile: one collected from slot 1 that now stands in slot 0 is still
// ended with 1, and slot 0 is freed.
void PostQueueManager::EmptyQueuedPost(int slot) {
    if (!collecting_ || collecting_->origin != slot) {
        engine::Log::Error(SlotName(slot) + " is not being collected; it is not freed");
        return;
    }
    EndCollect();
}

// Callers make sure that a collect is under way. The mark goes first, so the shift that follows
// does not carry an ended collect along.
void PostQueueManager::EndCollect() {
    const int slot = collecting_->slot;
    collecting_.reset();
    Slot(slot).ResetItem();
    ShiftQueueItems();
}

// Closes gaps by moving posts one slot forward until a whole pass moves nothing. With only slot 2
// occupied, the first pass moves its post to 1, the second to 0, and the third ends the loop.
void PostQueueManager::ShiftQueueItems() {
    // A move refreshes the slot it fills, which may ask for a shift again: the shift under way closes every gap.
    if (shifting_) return;
    shifting_ = true;
    for (bool moved = true; moved;) {
        moved = false;
        for (int slot = 0; slot + 1 < SlotCount; ++slot) {
            const Status next = Slot(slot + 1).Status();
            // A booked slot is left out: whoever booked it holds its index and will queue the post
            // there.
            const bool occupied = next == Status::QUEUED || next == Status::UPLOADING || next == Status::UPLOADED;
            if (occupied && Slot(slot).Status() == Status::AVAILABLE) {
                CopyQueueData(slot, slot + 1);
                moved = true;
            }
        }
    }
    shifting_ = false;
    // Each waiting post now stands behind its final neighbour.
    for (const auto& slot : queuedPosts) {
        if (slot->Status() == Status::QUEUED) slot->Refresh();
    }
}

// Moves a post with its reward type, times and reminder into a free slot and leaves the source
// free. The steps are ordered so that the target's status is set last, when all it depends on is
// in place.
void PostQueueManager::CopyQueueData(int to, int from) {
    QueuedPost& target = Slot(to);
    QueuedPost& source = Slot(from);
    target.PostType(source.PostType());
    const auto post = source.PostData();
    // A record that can no longer be read moves on as an empty post, so the shift itself does not
    // fail.
    target.PostData(post ? *post : UserPost{});
    target.RewardType = source.RewardType;
    target.StartTime = source.StartTime;
    // The reminder belongs to the post, so it moves with it.
    target.NotificationId(source.NotificationId());
    source.NotificationId("");
    TimeController& targetTimer = target.Timer();
    TimeController& sourceTimer = source.Timer();
    // The target's old countdown is stopped first. The new one takes over start and wait
    // unchanged, so the post ends at the same moment as before the move.
    targetTimer.Cancel();
    if (sourceTimer.Status() == TimeController::TimeStatus::InProgress) {
        targetTimer.Create(sourceTimer.StartTime(), sourceTimer.WaitTime());
        targetTimer.StartTimer();
    }
    sourceTimer.Cancel();
    // Lets a collect follow its post, so that EndCollect frees the slot where the post now stands.
    if (collecting_ && collecting_->slot == from) collecting_->slot = to;
    const Status moving = source.Status();
    // Freed before the target takes over the status, so the post does not count as occupying two
    // slots.
    source.Status(Status::AVAILABLE);
    target.Status(moving);
}

void PostQueueManager::ResetQueue() {
    // A collect under way ends with the posts it was among: the reward screen's end frees nothing new.
    collecting_.reset();
    for (const auto& slot : queuedPosts) slot->ResetItem();
}

// Asks for a reminder after the post's wait. Without a scheduler the post is queued all the same
// and only the reminder is missing.
void PostQueueManager::ScheduleNotification(UserPostType kind, std::uint64_t waitMs, int slot) {
    using Category = LocalNotificationsSystem::NotificationCategories;
    Category category = Category::Food;
    switch (kind) {
        case UserPostType::dressup: category = Category::Dress; break;
        case UserPostType::meme: category = Category::Meme; break;
        case UserPostType::travel: category = Category::Travel; break;
        case UserPostType::food: category = Category::Food; break;
        default: throw std::out_of_range("type");
    }
    LocalNotificationsSystem* notifications = scheduleNotification.Get();
    if (!notifications) {
        engine::Log::Error("PostQueueManager has no notification scheduler; no reminder for slot " +
                           std::to_string(slot));
        return;
    }
    // Whole seconds only, so 90,500 ms become 90, and held to what the 32-bit parameter can carry.
    const std::uint64_t seconds = std::min<std::uint64_t>(waitMs / 1'000, std::numeric_limits<std::int32_t>::max());
    // The category is a field of the shared scheduler, so it has to be set before each request.
    notifications->notificationType = category;
    // The id comes back through the callback and is kept with the slot, where a later cancel or
    // move of the post finds it.
    notifications->Notification_Delay(static_cast<std::int32_t>(seconds), [this, slot](const std::string& id) {
        if (Within(slot, queuedPosts.size())) Slot(slot).NotificationId(id);
    });
}

// An empty id stands for no reminder; callers clear the stored id after cancelling so that it is
// not cancelled twice.
void PostQueueManager::CancelNotification(const std::string& id) {
    if (id.empty()) return;
    if (LocalNotificationsSystem* notifications = scheduleNotification.Get()) notifications->CancelPendingNotification(id);
}

void PostQueueManager::TimerRunningCallback(int id, std::uint64_t, std::uint64_t) {
    const int slot = id - FirstTimerId;
    // Only the uploading slot follows its countdown here; a queued one is refreshed when the slots
    // ahead of it change.
    if (Within(slot, queuedPosts.size()) && Slot(slot).Status() == Status::UPLOADING) Slot(slot).Refresh();
}

// Handles the finished slot first, then lets the queued post behind it upload, and raises the
// event last, so listeners find both slots in their new state. The post behind keeps its running
// timer, which already included this slot's time.
void PostQueueManager::TimeControllerCompleted(int id) {
    const int slot = id - FirstTimerId;
    if (!Within(slot, queuedPosts.size())) return;
    Slot(slot).TimerCompleted(id);
    if (Within(slot + 1, queuedPosts.size()) && Slot(slot + 1).Status() == Status::QUEUED) {
        Slot(slot + 1).Status(Status::UPLOADING);
    }
    OnPostUploadComplete.Invoke(slot);
}

}  // namespace vellora
