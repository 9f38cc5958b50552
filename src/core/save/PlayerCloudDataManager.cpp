/*
 * Drives a sync as a chain of callbacks: Sync opens a new generation, and Attempt chooses between
 * reading the save, writing one, restoring the backup and asking the player. The two file helpers
 * at the end report through callbacks, at once or after delayed retries, so the steps that
 * continue a sync compare their generation with the current one first. Success ends in
 * SyncSuccessful, which outdates the generation, fixes the paths for later saves and starts the
 * save loop. _syncInProgress keeps attempts from overlapping, and _writeInProgress does the same
 * for the loop's writes.
 */
#include "core/save/PlayerCloudDataManager.h"

#include <charconv>
#include <exception>
#include <limits>

#include "core/save/PlayerCloudDataFormat.h"
#include "core/services/BeamableManager.h"
#include "core/singletons/WaitAndExecute.h"
#include "core/time/ServerTimeManager.h"
#include "engine/DateTime.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/popups/InGameNotificationManager.h"

namespace vellora {

namespace {

using engine::DateTime;
using engine::Log;

// The seconds of the first and the last moment a date can hold (0001-01-01 and 9999-12-31 23:59:59 UTC).
constexpr std::int64_t FirstStamp = -DateTime::UnixEpochTicks / DateTime::TicksPerSecond;
// The division drops the fraction of the last second, so the range ends at 253402300799; it begins
// at -62135596800.
constexpr std::int64_t LastStamp = (SavedDateTime::MaxTicks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;

// A network timestamp as the record keeps it: decimal whole seconds of a moment a date can hold. Whatever
// else a loaded record holds there (it comes from a file) is no stamp at all.
bool IsReadableStamp(const std::optional<std::string>& text) {
    // The whole text must be one number: "1700000000" passes, while "1700000000 ", "+5" and "12.5"
    // fail because from_chars stops early or finds no digits. A number too large for 64 bits comes
    // back as an error, not as a wrapped value.
    if (!text || text->empty()) return false;
    std::int64_t seconds = 0;
    const char* end = text->data() + text->size();
    auto [stop, error] = std::from_chars(text->data(), end, seconds);
    return error == std::errc() && stop == end && seconds >= FirstStamp && seconds <= LastStamp;
}

// One more, without passing the largest count a loaded record may already hold.
std::int32_t OneMore(std::int32_t count) {
    // At 2147483647 the count stays put, since adding one would be signed overflow, which is
    // undefined behaviour.
    return count == std::numeric_limits<std::int32_t>::max() ? count : count + 1;
}

const char* NameOf(PlayerCloudDataManager::DeserializationErrors error) {
    switch (error) {
        case PlayerCloudDataManager::DeserializationErrors::IO_EXCEPTION: return "IO_EXCEPTION";
        case PlayerCloudDataManager::DeserializationErrors::EMPTY: return "EMPTY";
        case PlayerCloudDataManager::DeserializationErrors::INVALID_SERIALIZATION: return "INVALID_SERIALIZATION";
        case PlayerCloudDataManager::DeserializationErrors::OTHER: return "OTHER";
    }
    // Reached when the value matches no enumerator, which a cast could produce.
    return "OTHER";
}

void Send(ANALYTICS_EVENTS event, std::optional<AnalyticsParameters> parameters = std::nullopt) {
    // Without a controller the event is dropped, so counting play days does not depend on
    // analytics being there.
    if (QAnalyticsController* controller = QAnalyticsController::Instance()) {
        controller->SendEvent(event, std::move(parameters));
    }
}

}  // namespace

// --- Sync.

void PlayerCloudDataManager::Sync(SyncDone onSyncDone, bool createDefault) {
    // A call that arrives while the flag is set is dropped whole: its callback is not kept and
    // createDefault is not remembered. While a sync waits in RetryAfter the flag is down, and a
    // call then replaces the waiting sync.
    if (_syncInProgress) return;
    // A sync asked for from outside (the start-up, a new sign-in) owes nothing to an earlier one: with the
    // earlier counts it would go straight to the backup, or to a fresh record, over a perfectly good save.
    _syncRetryCount = 0;
    _backupAttemptCount = 0;
    _backupRestoreAttempted = false;
    const Generation generation = ++syncGeneration_;
    if (onSyncDone) _syncCompleteAction = std::move(onSyncDone);
    Attempt(generation, createDefault);
}

void PlayerCloudDataManager::Attempt(Generation generation, bool createDefault) {
    if (_syncInProgress) return;
    OnProgress.Invoke("Downloading Your cloud data...");
    ComputePaths();
    if (_filePath.empty()) {
        // Not an attempt: the start-up syncs once the backend client is ready, and the folder is known then.
        Log::Error("The cloud save folder is not known: the backend client is not ready");
        // This wait neither sets the flag nor counts towards MaxRetry, and it passes createDefault
        // on unchanged. It repeats each second until the folder is known or another sync takes
        // over.
        Later(1.0f, [this, generation, createDefault] {
            if (Current(generation)) Attempt(generation, createDefault);
        });
        return;
    }
    _syncInProgress = true;
    ++_syncRetryCount;
    Log::Debug("Called Sync Cloud Data Retry Count = " + std::to_string(_syncRetryCount));

    if (createDefault) {
        OnProgress.Invoke("Creating Default save file...");
        try {
            // Must come before Replace and the write: if setting the file aside fails, both the
            // file and the record in use are still untouched.
            KeepSaveAside();
        } catch (const SaveFiles::Error& error) {
            // The unreadable file stays; writing the fresh record over it would lose it.
            Log::Error(std::string("Cannot keep the unreadable save file aside: ") + error.what());
            _syncInProgress = false;
            // The retry runs without createDefault. After the popup's "Ok" the count is already
            // past MaxRetry and the backup is used up, so that retry leads to the popup again
            // instead of overwriting anything.
            RetryAfter(1.0f, generation);
            return;
        }
        PlayerRecord::Current().Replace(PlayerCloudData{});
        WriteDuringSync(generation);
        return;
    }

    // With MaxRetry at 5, attempts 1 to 5 examine the save file and the sixth turns to the backup.
    // If that restore fails, its error action makes a seventh attempt, which finds
    // _backupRestoreAttempted set and asks the player.
    if (_syncRetryCount > MaxRetry) {
        // Cleared first because the ways on from here can call Attempt again, which returns at
        // once while the flag is set.
        _syncInProgress = false;
        if (_backupRestoreAttempted) {
            CreateNewSaveFileWithWarning(generation);
            return;
        }
        OnProgress.Invoke("Trying to restore backup data...");
        RestoreBackup(
            generation, [this, generation] { ReadSave(generation); },
            [this, generation] { Attempt(generation, false); });
        return;
    }

    enum class Found { Nothing, Empty, Bytes };
    Found found = Found::Bytes;  // when the file cannot even be examined, the read says why
    try {
        if (!files_->Exists(_filePath)) {
            found = Found::Nothing;
        } else if (files_->Length(_filePath) == 0) {
            found = Found::Empty;
        }
    } catch (const SaveFiles::Error&) {
    }
    switch (found) {
        case Found::Bytes:
            ReadSave(generation);
            return;
        case Found::Empty:
            OnProgress.Invoke("Retrying.. Attempt #" + std::to_string(_syncRetryCount) + "...");
            // Here the flag stays set through the wait, so an outside Sync is refused during that
            // second. The action has to clear it just before Attempt, which would otherwise do
            // nothing.
            Later(1.0f, [this, generation] {
                if (!Current(generation)) return;
                _syncInProgress = false;
                Attempt(generation, false);
            });
            return;
        case Found::Nothing:
            OnProgress.Invoke("Creating Default save file");
            Log::Debug("[CloudSave Debug] Creating default save file");
            // The record in use is written as it stands, not replaced by a default one, so changes
            // made to it before the sync are kept.
            WriteDuringSync(generation);
            return;
    }
}

void PlayerCloudDataManager::RetryAfter(float seconds, Generation generation) {
    Later(seconds, [this, generation] {
        if (Current(generation)) Attempt(generation, false);
    });
}

void PlayerCloudDataManager::Later(float seconds, Action action) {
    // The guard covers the manager's lifetime only, not the generation. An action that belongs to
    // one sync has to check Current itself.
    WaitAndExecute::Instance().ExecuteAfterDelay(seconds, engine::Guard(*this, std::move(action)));
}

void PlayerCloudDataManager::ComputePaths() {
    auto& backend = BeamableManager::Instance();
    std::filesystem::path folder;
    if (backend.cloudSavingService) folder = backend.cloudSavingService->LocalCloudFolder();
    if (folder.empty()) {
        // Both paths are emptied together, and an empty path is the sign for "folder unknown" that
        // Attempt and RestoreBackup test. The loaded paths are left alone, so the save loop keeps
        // its target.
        _filePath.clear();
        _backupPath.clear();
        return;
    }
    _filePath = folder / FileName;
    _backupPath = folder / BackupName;
}

void PlayerCloudDataManager::ReadSave(Generation generation) {
    DeserializeFileToObject(
        _filePath,
        [this, generation](PlayerCloudData record) {
            // After a backup restore this read runs with _syncInProgress down, so another sync can
            // begin while the read is being retried. Without the check, the older sync's record
            // would then replace the newer one's.
            if (!Current(generation)) return;
            PlayerRecord::Current().Replace(std::move(record));
            PlayerRecord::Current().ClearChanged();  // it is what the file holds
            SyncSuccessful();
        },
        [this, generation](DeserializationErrors error) {
            if (Current(generation)) DeserializationErrorHandler(generation, error);
        });
}

void PlayerCloudDataManager::WriteDuringSync(Generation generation) {
    SerializeObjectToFile(
        _filePath, TakeRecordToWrite(),
        [this, generation] {
            if (Current(generation)) SyncSuccessful();
        },
        [this, generation](const std::string&) {
            // The record is not on disk, so the load has not succeeded: this was a failed attempt, and enough
            // of them lead to the backup and then to the player's fresh start.
            PlayerRecord::Current().MarkChanged();
            // The change mark above is set whichever sync is current, because the bytes did not
            // reach the disk. Only the retry belongs to this generation.
            if (!Current(generation)) return;
            _syncInProgress = false;
            RetryAfter(1.0f, generation);
        });
}

void PlayerCloudDataManager::SyncSuccessful() {
    ++syncGeneration_;  // nothing of this sync may run any more
    // From here on SaveNow has a target. The paths are copied only now that the record in use and
    // the file at _filePath belong together; doing it earlier could write one player's record to
    // another's file.
    loadedFilePath_ = _filePath;
    loadedBackupPath_ = _backupPath;
    // The callback runs from a copy, so it stays alive even if a Sync made inside it replaces
    // _syncCompleteAction.
    if (SyncDone done = _syncCompleteAction) done();
    _syncInProgress = false;
    OnCloudDataLoaded.Invoke();
    StartSaveLoop();
    // Comes after the load because it updates the counts of the record just loaded. Its setters
    // mark that record changed, so the save loop writes the new login stamp.
    CheckAndIncrementDaysPlayed();
}

void PlayerCloudDataManager::DeserializationErrorHandler(Generation generation, DeserializationErrors error) {
    Log::Debug(std::string("Called DeserializationErrorHandler with error: ") + NameOf(error));
    // Must be cleared before the switch, since each branch leads to Attempt or to a restore that
    // may call it.
    _syncInProgress = false;
    switch (error) {
        case DeserializationErrors::IO_EXCEPTION:
        case DeserializationErrors::EMPTY:
        case DeserializationErrors::OTHER:
            // These errors may pass, so the same file is tried again and the backup is left for
            // when the attempts run out.
            RetryAfter(1.0f, generation);
            return;
        case DeserializationErrors::INVALID_SERIALIZATION:
            if (_backupRestoreAttempted) {
                // The backup has already been tried, so the file is read again at once, without a
                // wait. Each round adds to _syncRetryCount, so the loop ends once the count passes
                // MaxRetry and the player is asked.
                Attempt(generation, false);
                return;
            }
            RestoreBackup(
                generation, [this, generation] { ReadSave(generation); },
                [this, generation] { Attempt(generation, false); });
            return;
    }
}

// --- Backup and fresh start.

void PlayerCloudDataManager::RestoreBackup(Generation generation, Action onSuccessAction, Action onErrorAction) {
    Log::Debug("Attempting to restore backup");
    ++_backupAttemptCount;
    ComputePaths();

    enum class Outcome { Restored, Failed, TryAgain };
    Outcome outcome = Outcome::Failed;
    try {
        // A missing or empty backup leaves the outcome at Failed without an exception, so it is
        // not tried again.
        if (!_backupPath.empty() && files_->Exists(_backupPath) && files_->Length(_backupPath) > 0) {
            // The backup is read into memory before the save file is moved, so a failed read
            // leaves the save file in its place. The bytes are not decoded here; the ReadSave that
            // follows finds out whether they hold a record.
            std::vector<std::uint8_t> bytes = files_->ReadAll(_backupPath);
            std::optional<std::filesystem::path> aside = KeepSaveAside();
            try {
                files_->Write(_filePath, bytes);
            } catch (const SaveFiles::Error&) {
                // The next try (or the next attempt) finds the save file where it was.
                if (aside) {
                    try {
                        files_->Rename(*aside, _filePath);
                    } catch (const SaveFiles::Error& error) {
                        Log::Error(std::string("Cannot put the unreadable save file back: ") + error.what());
                    }
                }
                // Passes the write error, not a rename error handled above, to the outer handlers,
                // which decide whether another try is worthwhile.
                throw;
            }
            outcome = Outcome::Restored;
        }
    } catch (const SaveFiles::Error& error) {
        if (error.IsIo()) {
            // The count was raised on entry, so input/output errors on tries 1 to 9 each schedule
            // another and the tenth gives up, after nine waits of two seconds.
            if (_backupAttemptCount <= 9) outcome = Outcome::TryAgain;
        } else {
            Log::Debug("Failed to restore backup");
        }
    } catch (const std::exception&) {
        Log::Debug("Failed to restore backup");
    }

    switch (outcome) {
        case Outcome::Restored:
            // Set before the callback, because ReadSave may report a malformed record straight
            // away. DeserializationErrorHandler would otherwise restore the same backup again and
            // again.
            _backupRestoreAttempted = true;
            Log::Debug("Backup Restore Successful");
            OnProgress.Invoke("Backup Restore Successful...");
            if (onSuccessAction) onSuccessAction();
            return;
        case Outcome::TryAgain:
            Later(2.0f, [this, generation, onSuccessAction = std::move(onSuccessAction),
                         onErrorAction = std::move(onErrorAction)] {
                if (Current(generation)) RestoreBackup(generation, onSuccessAction, onErrorAction);
            });
            return;
        case Outcome::Failed:
            OnProgress.Invoke("Failed to restore backup...");
            _backupRestoreAttempted = true;
            if (onErrorAction) onErrorAction();
            return;
    }
}

std::optional<std::filesystem::path> PlayerCloudDataManager::KeepSaveAside() {
    // Nothing to keep is not an error and gives no name. File errors pass to the caller, which
    // must not write over the save file after one.
    if (!files_->Exists(_filePath) || files_->Length(_filePath) == 0) return std::nullopt;
    std::filesystem::path aside = files_->SetAside(_filePath);
    Log::Warning("The unreadable save file was kept as " + aside.filename().string());
    return aside;
}

void PlayerCloudDataManager::CreateNewSaveFileWithWarning(Generation generation) {
    // The sync rests here with _syncInProgress down: nothing is reset until the button is pressed,
    // and an outside Sync may still take over.
    InGameNotificationManager::Instance().ShowNotification(
        "Error Decrypting cloud data, creating new save file!", "Ok",
        engine::Guard(*this, [this, generation] {
            // A popup left over from a sync that another one has replaced must not reset the player's record.
            if (Current(generation)) Attempt(generation, true);
        }),
        InGameNotificationManager::StayUntilPressed, false);
}

// --- Saving.

void PlayerCloudDataManager::StartSaveLoop() {
    // Each successful sync comes through here, and a second loop would double the checks.
    if (saveLoopRunning_) return;
    saveLoopRunning_ = true;
    // A result of 0 is taken as "not started", and lowering the flag lets the next successful sync
    // try again.
    if (StartRoutine(SaveUpdate()) == 0) saveLoopRunning_ = false;
}

void PlayerCloudDataManager::OnDisable() {
    // The engine ends the loop with the component's life; the next successful sync starts it again.
    saveLoopRunning_ = false;
}

void PlayerCloudDataManager::SaveNow() {
    if (!PlayerRecord::Current().Changed() || loadedFilePath_.empty()) return;
    Log::Debug("[CloudSave Debug] Updated data!");
    BackupAndSerializeNewData();
}

engine::Routine PlayerCloudDataManager::SaveUpdate() {
    for (;;) {
        // The check comes before the wait, so a record already marked is saved without first
        // waiting SaveInterval seconds.
        SaveNow();
        co_await _waitForSeconds;
    }
}

void PlayerCloudDataManager::BackupAndSerializeNewData() {
    PlayerRecord& record = PlayerRecord::Current();
    // The flag stays up while a failed write waits for its retry, so a newer record is not written
    // between two tries and then overwritten by the older bytes. The mark makes a later check save
    // it.
    if (_writeInProgress) {
        record.MarkChanged();
        Log::Debug("A previous write is in progress, skipping cloud save");
        return;
    }
    _writeInProgress = true;
    // The backup is replaced whole, never deleted first: at every moment one complete earlier save exists.
    try {
        if (files_->Exists(loadedFilePath_)) {
            files_->Copy(loadedFilePath_, loadedBackupPath_);
            Log::Debug("Created Backup, continuing to save file");
        }
    } catch (const std::exception& error) {
        Log::Debug(std::string("Error BackupAndSerializeNewData : ") + error.what());
        // Without a fresh backup the save file is not touched. The mark stays set, so the next
        // check of the loop repeats both steps.
        _writeInProgress = false;
        record.MarkChanged();
        return;
    }
    SerializeObjectToFile(
        loadedFilePath_, TakeRecordToWrite(), [this] { _writeInProgress = false; },
        [this](const std::string&) {
            _writeInProgress = false;
            PlayerRecord::Current().MarkChanged();
        });
}

// --- Play days.

void PlayerCloudDataManager::CheckAndIncrementDaysPlayed() {
    // One network stamp serves both the comparison and the new last login: each one is a blocking exchange.
    const std::string now = ServerTimeManager::Instance().GetTimestamp();
    const std::optional<std::string> lastLogin = LastLogin();
    if (!IsReadableStamp(lastLogin)) {
        // A first login, or one whose stamp cannot be read, counts as a new day. Testing the stamp
        // first also keeps unreadable text out of the time difference below.
        TotalDaysPlayed(OneMore(TotalDaysPlayed()));
        TotalDailySessions(0);
    } else if (ServerTimeManager::GetTimeDifferenceFromTimestamp(*lastLogin, now) / DateTime::TicksPerDay >= 1) {
        // Days are full 24-hour spans since the previous successful sync, not calendar dates: 25
        // hours divide to 1 and start a new day, while 12 hours across midnight divide to 0 and
        // count as a further session.
        TotalDaysPlayed(OneMore(TotalDaysPlayed()));
        TotalDailySessions(0);
        Send(ANALYTICS_EVENTS::TOTAL_DAYES_PLAYED, AnalyticsParameters{{"days", std::int32_t{2}}});
    } else {
        TotalDailySessions(OneMore(TotalDailySessions()));
        // The count starts at 0 with the sync that opens the day and then goes 1, 2, 3. Testing
        // for equality sends the event once, not again at 4.
        if (TotalDailySessions() == 3) Send(ANALYTICS_EVENTS::COMPLETED_3_DAILY_SESSIONS);
    }
    LastLogin(now);
}

// --- Files.

std::vector<std::uint8_t> PlayerCloudDataManager::TakeRecordToWrite() {
    PlayerRecord& record = PlayerRecord::Current();
    std::vector<std::uint8_t> bytes = PlayerCloudDataFormat::Encode(record.Data());
    record.ClearChanged();
    return bytes;
}

void PlayerCloudDataManager::SerializeObjectToFile(const std::filesystem::path& saveFilePath,
                                                   std::vector<std::uint8_t> bytes, Action onSuccessAction,
                                                   WriteFailed onErrorAction, int retryCount) {
    std::optional<std::string> failure;
    bool tryAgain = false;
    try {
        files_->Write(saveFilePath, bytes);
        Log::Debug("Serialized object and saved file: " + saveFilePath.string());
    } catch (const SaveFiles::Error& error) {
        // retryCount starts at 0 and the limit itself still allows a retry, so with a limit of N
        // there are N + 2 writes before the error is reported.
        if (error.IsIo() && retryCount <= DeserializationMaxAttempts) {
            tryAgain = true;
        } else {
            failure = error.what();
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (tryAgain) {
        // The path is captured by value: the parameter refers to a member that another sync may
        // change during the wait.
        Later(1.0f, [this, saveFilePath, bytes = std::move(bytes), onSuccessAction = std::move(onSuccessAction),
                     onErrorAction = std::move(onErrorAction), retryCount] {
            SerializeObjectToFile(saveFilePath, bytes, onSuccessAction, onErrorAction, retryCount + 1);
        });
        return;
    }
    if (failure) {
        Log::Error("SerializeObjectToFile Error: " + *failure);
        if (onErrorAction) onErrorAction(*failure);
        return;
    }
    // The callbacks run outside the try, so an exception thrown by one is not taken for a failed
    // write.
    if (onSuccessAction) onSuccessAction();
}

void PlayerCloudDataManager::DeserializeFileToObject(const std::filesystem::path& saveFilePath,
                                                     Loaded onSuccessAction, ReadFailed onErrorAction,
                                                     int retryCount) {
    std::optional<DeserializationErrors> failure;
    std::optional<PlayerCloudData> record;
    bool tryAgain = false;
    try {
        if (!files_->Exists(saveFilePath) || files_->Length(saveFilePath) == 0) {
            // A file that is missing by now is reported like an empty one, and the next attempt
            // decides afresh what to do about it.
            failure = DeserializationErrors::EMPTY;
        } else {
            PlayerCloudDataFormat::Decoded decoded = PlayerCloudDataFormat::Decode(files_->ReadAll(saveFilePath));
            switch (decoded.outcome) {
                case PlayerCloudDataFormat::Outcome::Loaded:
                    record = std::move(decoded.record);
                    break;
                case PlayerCloudDataFormat::Outcome::Malformed:
                    // Of the failures, only this one sends the sync to the backup at once; the
                    // others are first retried.
                    failure = DeserializationErrors::INVALID_SERIALIZATION;
                    break;
                case PlayerCloudDataFormat::Outcome::NotARecord:
                    Log::Error("Error Deserializing cloud data: " + decoded.error);
                    failure = DeserializationErrors::OTHER;
                    break;
            }
        }
    } catch (const SaveFiles::Error& error) {
        if (!error.IsIo()) {
            Log::Error(std::string("Error Deserializing cloud data: ") + error.what());
            failure = DeserializationErrors::OTHER;
        } else if (retryCount <= DeserializationMaxAttempts) {
            tryAgain = true;
        } else {
            failure = DeserializationErrors::IO_EXCEPTION;
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("Error Deserializing cloud data: ") + error.what());
        failure = DeserializationErrors::OTHER;
    }
    if (tryAgain) {
        Later(1.0f, [this, saveFilePath, onSuccessAction = std::move(onSuccessAction),
                     onErrorAction = std::move(onErrorAction), retryCount] {
            DeserializeFileToObject(saveFilePath, onSuccessAction, onErrorAction, retryCount + 1);
        });
        return;
    }
    if (failure) {
        if (onErrorAction) onErrorAction(*failure);
        return;
    }
    // Reached when Decode gave Loaded, the case that fills the record and sets neither a failure
    // nor a retry.
    if (onSuccessAction) onSuccessAction(std::move(*record));
}

}  // namespace vellora
