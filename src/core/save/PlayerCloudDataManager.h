#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/save/PlayerCloudData.h"
#include "core/save/PlayerRecord.h"
#include "core/save/SaveFiles.h"
#include "core/singletons/CloudSaveSingleton.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace vellora {

// Loads the player's record from the cloud-synchronised save folder at start-up and keeps it saved there.
//
// A sync reads "velloraData.vlr" from the backend's cloud folder and makes it the record in use (PlayerRecord).
// A missing file is created from the record in use. An empty file, or one that cannot be read, is tried again a
// second later; a malformed one is replaced by the backup "velloraData.vlr.bak". After MaxRetry attempts the
// backup is tried (once per sync), and when nothing helps the player is told and a fresh record is written. A
// save file about to be replaced is first set aside beside it ("velloraData.vlr.damaged-N"), so nothing the
// player had is thrown away.
//
// After the first successful sync a save loop checks every SaveInterval seconds whether the record changed
// and, if so, copies the save file to the backup and writes the record. Every file write replaces its file
// atomically, so a crash at any moment leaves the save file (and the backup) whole.
//
// Every sync asked for from outside starts its attempt and restore counts afresh; the delayed steps of an
// earlier sync that are still pending then do nothing.
//
// Main thread only. File operations are synchronous; the waits between attempts are delayed actions.
class PlayerCloudDataManager : public CloudSaveSingleton<PlayerCloudDataManager> {
public:
    static constexpr std::string_view TypeName = "PlayerCloudDataManager";

    static constexpr const char* FileName = "velloraData.vlr";
    static constexpr const char* BackupName = "velloraData.vlr.bak";
    static constexpr int SaveInterval = 5;
    static constexpr int MaxRetry = 5;

    // Why a read of the save file failed.
    enum class DeserializationErrors { IO_EXCEPTION = 0, EMPTY = 1, INVALID_SERIALIZATION = 2, OTHER = 3 };

    using SyncDone = std::function<void()>;

    // Progress texts of the sync, for the sync panel.
    static inline engine::Event<const std::string&> OnProgress;
    // Raised after each successful sync.
    static inline engine::Event<> OnCloudDataLoaded;

    // Starts a sync, unless an attempt is running. `onSyncDone` (kept when absent) runs on every successful
    // sync from now on. With `createDefault` a fresh record is written and used instead of loading.
    void Sync(SyncDone onSyncDone = {}, bool createDefault = false);

    // The file operations to use (tests make them fail).
    void SetFiles(std::shared_ptr<SaveFiles> files) { files_ = std::move(files); }

    // Saves now what the save loop would save at its next check: a changed record, to the file it was loaded
    // from (after copying that file to the backup); nothing before the first sync. At exit, and after a fatal
    // error, this is the program's last save.
    void SaveNow();

    // How a field is read: numbers and flags as values, texts and collections as views of the record in use.
    template <class T>
    using RecordValue = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

    // The record's fields, read from and written to the record in use. Each setter marks the record for the
    // next save. The four per-kind post counts and the feedback-flow tutorial flag are second names of the
    // fields that hold them.
#define VELLORA_RECORD_PROPERTY(Name, field)                                                                 \
    RecordValue<decltype(PlayerCloudData::field)> Name() const { return PlayerRecord::Current().Data().field; } \
    void Name(decltype(PlayerCloudData::field) value) {                                                       \
        PlayerRecord::Current().Change([&value](PlayerCloudData& data) { data.field = std::move(value); });    \
    }
    VELLORA_RECORD_PROPERTY(PlayerName, playerName)
    VELLORA_RECORD_PROPERTY(Bio, bio)
    VELLORA_RECORD_PROPERTY(PlayerLastLevel, playerLastLevel)
    VELLORA_RECORD_PROPERTY(Username, username)
    VELLORA_RECORD_PROPERTY(AvatarNumber, avatarNumber)
    VELLORA_RECORD_PROPERTY(Gender, gender)
    VELLORA_RECORD_PROPERTY(UnlockedAchievements, unlockedAchievements)
    VELLORA_RECORD_PROPERTY(AchievementDates, achievementDates)
    VELLORA_RECORD_PROPERTY(PendingAchievements, pendingAchievements)
    VELLORA_RECORD_PROPERTY(IsVerified, isVerified)
    VELLORA_RECORD_PROPERTY(LastLogin, lastLogin)
    VELLORA_RECORD_PROPERTY(FirstLoginDate, firstLoginDate)
    VELLORA_RECORD_PROPERTY(TotalDaysPlayed, totalDaysPlayed)
    VELLORA_RECORD_PROPERTY(TotalDailySessions, totalDailySessions)
    VELLORA_RECORD_PROPERTY(IsGenderSelectionTutorialComplete, isGenderSelectionTutorialComplete)
    VELLORA_RECORD_PROPERTY(IsMiniGamesTutorialComplete, isMiniGamesTutorialComplete)
    VELLORA_RECORD_PROPERTY(IsFoodGameTutorialComplete, isFoodGameTutorialComplete)
    VELLORA_RECORD_PROPERTY(IsDressupGameTutorialComplete, isDressupTutorialComplete)
    VELLORA_RECORD_PROPERTY(IsTravelGameTutorialComplete, isTravelGameTutorialComplete)
    VELLORA_RECORD_PROPERTY(IsMemeGameTutorialComplete, isMemeGameTutorialComplete)
    VELLORA_RECORD_PROPERTY(IsFeedTutorialComplete, isFeedTutorialComplete)
    VELLORA_RECORD_PROPERTY(IsUploadFlowTutorialComplete, isUploadFlowTutorialComplete)
    VELLORA_RECORD_PROPERTY(IsFeedbackTutorialComplete, isUploadFlowTutorialComplete)
    VELLORA_RECORD_PROPERTY(IsHomeTutorialComplete, isHomeTutorialComplete)
    VELLORA_RECORD_PROPERTY(Followers, followers)
    VELLORA_RECORD_PROPERTY(TotalLikes, totalLikes)
    VELLORA_RECORD_PROPERTY(TotalComments, totalCommentsReceived)
    VELLORA_RECORD_PROPERTY(TotalUploadsBoosted, totalUploadsBoosted)
    VELLORA_RECORD_PROPERTY(MaximumComments, maximumComments)
    VELLORA_RECORD_PROPERTY(MaximumLikes, maximumLikes)
    VELLORA_RECORD_PROPERTY(TotalVerifiedComments, totalVerifiedComments)
    VELLORA_RECORD_PROPERTY(CommentTagCount, commentTagCount)
    VELLORA_RECORD_PROPERTY(PostTagCount, postTagCount)
    VELLORA_RECORD_PROPERTY(FriendsCount, friendsCount)
    VELLORA_RECORD_PROPERTY(TotalPostsLikedByUser, totalPostsLikedByUser)
    VELLORA_RECORD_PROPERTY(TotalCommentsPosted, totalCommentsPosted)
    VELLORA_RECORD_PROPERTY(FreePost, freePost)
    VELLORA_RECORD_PROPERTY(MemePostCount, freePost)
    VELLORA_RECORD_PROPERTY(TaskPost, taskPost)
    VELLORA_RECORD_PROPERTY(FoodPostCount, taskPost)
    VELLORA_RECORD_PROPERTY(GamePost, gamePost)
    VELLORA_RECORD_PROPERTY(DressupPostCount, gamePost)
    VELLORA_RECORD_PROPERTY(VerifiedShopPost, verifiedShopPost)
    VELLORA_RECORD_PROPERTY(TravelPostCount, verifiedShopPost)
    VELLORA_RECORD_PROPERTY(Post, post)
    VELLORA_RECORD_PROPERTY(TotalUsersTaggedOnComments, totalUsersTaggedOnComments)
    VELLORA_RECORD_PROPERTY(TotalUsersTaggedOnPost, totalUsersTaggedOnPosts)
    VELLORA_RECORD_PROPERTY(BestShots, bestShots)
    VELLORA_RECORD_PROPERTY(Credit, credit)
    VELLORA_RECORD_PROPERTY(PremiumCredit, premiumCredit)
    VELLORA_RECORD_PROPERTY(TotalOnePieceCount, totalOnePieceCount)
    VELLORA_RECORD_PROPERTY(TotalTopCount, totalTopCount)
    VELLORA_RECORD_PROPERTY(TotalBottomCount, totalBottomCount)
    VELLORA_RECORD_PROPERTY(TotalHairStyleCount, totalHairStyleCount)
    VELLORA_RECORD_PROPERTY(TotalShoesCount, totalShoesCount)
    VELLORA_RECORD_PROPERTY(TotalAccesoriesCount, totalAccesoriesCount)
    VELLORA_RECORD_PROPERTY(StoryProgress, storyProgress)
    VELLORA_RECORD_PROPERTY(IsSarcasmMessageShown, isSarcasmMessageShown)
    VELLORA_RECORD_PROPERTY(IsSarcasmModeEnabled, isSarcasmModeEnabled)
    VELLORA_RECORD_PROPERTY(AvatarChangeCount, avatarChangeCount)
    VELLORA_RECORD_PROPERTY(IAPCount, inAppPurchasesCount)
    VELLORA_RECORD_PROPERTY(LoginCount, loginCount)
    VELLORA_RECORD_PROPERTY(SuccessfulInvites, successfulInvites)
    VELLORA_RECORD_PROPERTY(GameTunePrivacyConsent, gameTunePrivacyConsent)
    VELLORA_RECORD_PROPERTY(PrivacyConsentShown, privacyConsentShown)
    VELLORA_RECORD_PROPERTY(ShowNotification, showNotifications)
    VELLORA_RECORD_PROPERTY(CollectUserAnalytics, collectUserAnalytics)
    VELLORA_RECORD_PROPERTY(CollectAdsAnalytics, collectAdsAnalytics)
#undef VELLORA_RECORD_PROPERTY

protected:
    void OnDisable() override;

private:
    using Generation = std::uint64_t;
    using Loaded = std::function<void(PlayerCloudData)>;
    using ReadFailed = std::function<void(DeserializationErrors)>;
    using WriteFailed = std::function<void(const std::string&)>;
    using Action = std::function<void()>;

    // One attempt of the sync `generation`.
    void Attempt(Generation generation, bool createDefault);
    // A new attempt of the sync `generation` after `seconds`, unless another sync has begun meanwhile.
    void RetryAfter(float seconds, Generation generation);
    void ComputePaths();
    void ReadSave(Generation generation);
    void WriteDuringSync(Generation generation);
    void SyncSuccessful();
    void DeserializationErrorHandler(Generation generation, DeserializationErrors error);
    void RestoreBackup(Generation generation, Action onSuccessAction, Action onErrorAction);
    void CreateNewSaveFileWithWarning(Generation generation);
    // Moves a save file that is about to be replaced, and that has any bytes, to the first free name
    // "velloraData.vlr.damaged-N" beside it; returns that name.
    std::optional<std::filesystem::path> KeepSaveAside();
    bool Current(Generation generation) const { return generation == syncGeneration_; }
    // Runs `action` after `seconds` of game time, if this manager still exists then.
    void Later(float seconds, Action action);

    void StartSaveLoop();
    engine::Routine SaveUpdate();
    void BackupAndSerializeNewData();
    void CheckAndIncrementDaysPlayed();

    // The record in use, encoded for a write, with its change mark cleared: what changes from now on is not in
    // these bytes, and a write that fails marks the record again.
    std::vector<std::uint8_t> TakeRecordToWrite();
    // Writes `bytes` to `saveFilePath`. An input/output error is tried again a second later, with the same
    // bytes to the same file (whichever record is in use by then), as often as a read is; then, as any other
    // error at once, it is logged and told to `onErrorAction`.
    void SerializeObjectToFile(const std::filesystem::path& saveFilePath, std::vector<std::uint8_t> bytes,
                               Action onSuccessAction, WriteFailed onErrorAction, int retryCount = 0);
    // Reads the record in `saveFilePath`. An input/output error is tried again a second later while
    // `retryCount` is at most DeserializationMaxAttempts.
    void DeserializeFileToObject(const std::filesystem::path& saveFilePath, Loaded onSuccessAction,
                                 ReadFailed onErrorAction, int retryCount = 0);

    std::shared_ptr<SaveFiles> files_ = std::make_shared<SaveFiles>();
    std::filesystem::path _filePath;
    std::filesystem::path _backupPath;
    // Where the record in use came from, which the save loop writes: a later sync (another player signing in)
    // recomputes the two paths above long before its record replaces the one in use.
    std::filesystem::path loadedFilePath_;
    std::filesystem::path loadedBackupPath_;
    const engine::WaitForSeconds _waitForSeconds{static_cast<float>(SaveInterval)};
    bool _backupRestoreAttempted = false;
    bool _writeInProgress = false;
    bool _syncInProgress = false;
    int _syncRetryCount = 0;
    int _backupAttemptCount = 0;
    SyncDone _syncCompleteAction;
    // The sync under way; a new one on every outside Sync and on every success, so that what an earlier sync
    // left pending finds itself out of date.
    Generation syncGeneration_ = 0;
    bool saveLoopRunning_ = false;
};

}  // namespace vellora
