/*
 * Drives the cloud save manager through whole device scenarios: a first run, day counting, empty,
 * malformed and foreign files, failing reads and writes, a change of player and a killed process.
 * The fixture puts save files on disk, starts a sync and moves a manual clock by frames or
 * seconds; the tests then compare progress texts, popups, file contents and call counts. Retries
 * after empty files and failed reads or writes come a second apart and the save loop ticks every
 * five seconds, so many waits end just before or just after such a moment. Smaller tests cover the
 * file layer, the progress panel and the save viewer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "RecordingViews.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "core/OnlineServicesFixture.h"
#include "core/save/CloudDataSyncPanelManager.h"
#include "core/save/CloudSaveTesting.h"
#include "core/save/PlayerCloudDataFormat.h"
#include "core/save/PlayerCloudDataManager.h"
#include "core/save/PlayerRecord.h"
#include "core/save/SaveFiles.h"
#include "core/time/ServerTimeManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/net/SntpClient.h"
#include "platform/net/UdpTransport.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupRecord.h"
#include "platform/views/Views.h"
#include "shell/analytics/IAnalyticsManageable.h"
#include "shell/analytics/QAnalyticsConstants.h"
#include "shell/analytics/QAnalyticsController.h"

namespace vellora {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* Save = PlayerCloudDataManager::FileName;
constexpr const char* Backup = PlayerCloudDataManager::BackupName;
constexpr const char* Popup = "WarningMessagePopUp";
constexpr const char* Downloading = "Downloading Your cloud data...";

// No time server answers: network time is the (manual) device clock.
class NoNetwork : public platform::UdpTransport {
public:
    std::optional<platform::SocketAddress> Resolve(const std::string&, std::uint16_t) override { return {}; }
    std::unique_ptr<platform::UdpSocket> Open(int) override { return nullptr; }
};

// The device's files, with failures on demand: the next `count` calls of an operation on a file fail with an
// input/output error or with another error.
class ScriptedFiles : public SaveFiles {
public:
    enum class Op { Exists, Length, Read, Write, Rename };

    // Replaces what was scripted before for the same operation and file, so a count of 0 ends the
    // failures early.
    void Fail(Op op, const fs::path& file, int count, bool io) { failures_[{op, file}] = {count, io}; }
    // Failed calls count too, since Note counts before it throws: seven scripted failures and one
    // success give 8.
    int Calls(Op op, const fs::path& file) const {
        auto it = calls_.find({op, file});
        return it == calls_.end() ? 0 : it->second;
    }

    bool Exists(const fs::path& file) override {
        Note(Op::Exists, file);
        return SaveFiles::Exists(file);
    }
    std::uintmax_t Length(const fs::path& file) override {
        Note(Op::Length, file);
        return SaveFiles::Length(file);
    }
    Bytes ReadAll(const fs::path& file) override {
        Note(Op::Read, file);
        return SaveFiles::ReadAll(file);
    }
    void Write(const fs::path& file, std::span<const std::uint8_t> bytes) override {
        Note(Op::Write, file);
        SaveFiles::Write(file, bytes);
    }
    // Counted and scripted under the source file, not the target.
    void Rename(const fs::path& from, const fs::path& to) override {
        Note(Op::Rename, from);
        SaveFiles::Rename(from, to);
    }

private:
    using Key = std::pair<Op, fs::path>;
    struct Failure {
        int count;
        bool io;
    };

    // Each override calls this before the real operation, so a scripted failure leaves the files
    // on disk as they were.
    void Note(Op op, const fs::path& file) {
        Key key{op, file};
        ++calls_[key];
        auto it = failures_.find(key);
        if (it != failures_.end() && it->second.count > 0) {
            --it->second.count;
            // The message carries the bare file name, which the log checks look for. The flag
            // decides how a sync goes on: an input/output error is tried again within the same
            // attempt, another error ends the attempt.
            throw Error(it->second.io, "scripted failure of " + file.filename().string());
        }
    }

    std::map<Key, Failure> failures_;
    std::map<Key, int> calls_;
};

// An analytics service that keeps what it receives.
class RecordingAdapter : public engine::Component, public IAnalyticsManageable {
public:
    // Holds a copy of the parameters, or nothing for an event sent without any, so whole events
    // can be compared after the sender's pointer is gone.
    std::vector<std::pair<std::string, std::optional<AnalyticsParameters>>> received;

    void Init() override {}
    void SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters* parameters) override {
        received.emplace_back(QAnalyticsConstants::GetEventName(static_cast<int>(event)),
                              parameters ? std::optional<AnalyticsParameters>(*parameters) : std::nullopt);
    }
};

// A missing file reads as no bytes, just like an empty one; tests that must tell the two apart ask
// fs::exists.
Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes past the manager's file layer, so preparing a file neither raises the call counts nor uses
// up a scripted failure.
void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Gives a record only for the outcome Loaded; every other outcome of the decoder becomes nullopt.
std::optional<PlayerCloudData> Decoded(const Bytes& bytes) {
    auto decoded = PlayerCloudDataFormat::Decode(bytes);
    return decoded.outcome == PlayerCloudDataFormat::Outcome::Loaded ? decoded.record : std::nullopt;
}

PlayerCloudData WithCredit(std::uint32_t credit) {
    PlayerCloudData record;
    record.credit = credit;
    return record;
}

// A device whose backend client is ready, with the warning popup's template, an analytics service, network
// time from the device clock and a new player's record in use; the manager works on scripted files.
class CloudSaveTest : public testsupport::OnlineServicesTest {
protected:
    // Each test switches the debug lines on where it reads them; its scope switches them off again.
    CloudSaveTest() {
        engine::Node& canvas = TestScene().CreateRoot("Canvas");
        engine::Node& warning = canvas.AddChild(Popup);
        auto& message = warning.AddChild("Message").AddComponent<engine::Text>();
        auto& buttonText = warning.AddChild("ButtonText").AddComponent<engine::Text>();
        auto& action = warning.AddChild("Action").AddComponent<engine::Button>();
        auto& close = warning.AddChild("Close").AddComponent<engine::Button>();
        // The order of the slots is what the tests rely on: label 0 is the message and label 1 the
        // button text, button 0 is the action and button 1 the close button.
        auto& popup = views->RegisterTemplate(Popup, warning);
        popup.AddLabelSlot(message);
        popup.AddLabelSlot(buttonText);
        popup.AddButtonSlot(action);
        popup.AddButtonSlot(close);

        engine::Node& analyticsNode = TestScene().CreateRoot("Analytics");
        auto& controller = analyticsNode.AddComponent<QAnalyticsController>();
        analytics = &analyticsNode.AddChild("Service").AddComponent<RecordingAdapter>();
        controller.analyticsManagers.emplace_back(analytics);
        // Switches everything off first, then index 0 on, which is the place of the one adapter in
        // analyticsManagers.
        controller.projectSetting->DeactivateAllServices();
        controller.projectSetting->activeServices[0] = true;

        time = &ServerTimeManager::Instance();
        time->SetClient(std::make_shared<platform::SntpClient>(std::make_shared<NoNetwork>()));
        // The cloud folder depends on the player signed in, so it is asked for after the backend
        // has settled. It is created here so that a test can put files into it before its first
        // sync.
        Backend();
        Settle();
        folder = backend->LocalCloudFolder();
        fs::create_directories(folder);

        manager = &PlayerCloudDataManager::Instance();
        // The manager is reached through Instance(), so each test hands it its own scripted files,
        // with counts that start at zero.
        manager->SetFiles(files);
        progressSubscription = PlayerCloudDataManager::OnProgress.Subscribe(
            [this](const std::string& text) { progress.push_back(text); });
        loadedSubscription = PlayerCloudDataManager::OnCloudDataLoaded.Subscribe([this] { ++loaded; });
        Frames(1);
    }
    fs::path File(const std::string& name) const { return folder / name; }
    void Put(const std::string& name, const Bytes& bytes) const { WriteBytes(File(name), bytes); }
    void Put(const std::string& name, const PlayerCloudData& record) const {
        Put(name, PlayerCloudDataFormat::Encode(record));
    }
    // Reads the file itself and not the record in memory, so a test can tell a saved change from
    // one that still waits for a tick.
    std::optional<PlayerCloudData> OnDisk(const std::string& name) const { return Decoded(ReadBytes(File(name))); }
    const PlayerCloudData& InUse() const { return PlayerRecord::Current().Data(); }

    // Starts a sync from outside, counting its continuation's runs in `done`.
    void Sync(bool createDefault = false) {
        manager->Sync([this] { ++done; }, createDefault);
    }
    // The warning popups shown so far.
    std::vector<std::shared_ptr<platform::PopupRecord>> Warnings() const {
        std::vector<std::shared_ptr<platform::PopupRecord>> shown;
        for (const auto& popup : views->Popups()) {
            if (popup->templateName == Popup && popup->shown) shown.push_back(popup);
        }
        return shown;
    }
    // Whole seconds since the Unix epoch, the form in which lastLogin is stored as text.
    std::int64_t NowStamp() const { return clock->UtcUnixMilliseconds() / 1000; }
    // Signs a second player in on the backend (the manager syncs only when asked), with `record` in that
    // player's save file; returns that player's cloud folder.
    fs::path SignInSecondPlayer(const PlayerCloudData& record) {
        // The token arrives through a callback while the backend settles, so one Settle comes
        // before ApplyToken and another before the new folder is asked for. The member folder goes
        // on naming the first player's folder, and File, Put and OnDisk with it.
        std::string token;
        backend->CreateUser([&](const std::string& issued) { token = issued; }, {});
        Settle();
        backend->ApplyToken(token, {}, {});
        Settle();
        const fs::path second = backend->LocalCloudFolder();
        EXPECT_NE(second, folder);
        fs::create_directories(second);
        WriteBytes(second / Save, PlayerCloudDataFormat::Encode(record));
        return second;
    }

    // These initializers run before the constructor's body, which already uses views and files.
    std::shared_ptr<platform::MemorySettingsStore> settings =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    std::shared_ptr<platform::Views> views = scope.Use<platform::Views>(testsupport::RecordingViews());
    std::shared_ptr<ScriptedFiles> files = std::make_shared<ScriptedFiles>();
    RecordingAdapter* analytics = nullptr;
    ServerTimeManager* time = nullptr;
    PlayerCloudDataManager* manager = nullptr;
    fs::path folder;
    std::vector<std::string> progress;
    int loaded = 0;
    int done = 0;
    // Both subscriptions are declared after the texts and counters their callbacks write to, so
    // they are destroyed before them.
    engine::Subscription progressSubscription;
    engine::Subscription loadedSubscription;
};

using Op = ScriptedFiles::Op;

TEST_F(CloudSaveTest, AFirstRunSavesTheStartingRecordCountsItsFirstDayAndSavesAgainWithinATick) {
    manager->Credit(900);  // written before the load: it is part of the starting record
    const int stampsBefore = time->QueryCount();
    // With no file to read there is nothing to retry, so the whole sync ends inside this call and
    // the checks need no frame in between.
    Sync();
    EXPECT_EQ(progress, (std::vector<std::string>{Downloading, "Creating Default save file"}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(InUse().totalDaysPlayed, 1);
    EXPECT_EQ(InUse().totalDailySessions, 0);
    EXPECT_EQ(InUse().lastLogin, std::to_string(NowStamp()));
    EXPECT_EQ(time->QueryCount() - stampsBefore, 1) << "one network stamp for the whole day count";

    const Bytes first = ReadBytes(File(Save));
    ASSERT_TRUE(Decoded(first));
    EXPECT_EQ(Decoded(first)->credit, 900u);
    EXPECT_EQ(Decoded(first)->totalDaysPlayed, 0) << "written before the day was counted";
    // There was no earlier save file to keep, so the first write leaves no backup.
    EXPECT_FALSE(fs::exists(File(Backup)));

    // The day count changed the record after its first write, so the first tick has something to
    // save and the earlier bytes become the backup.
    Seconds(5);
    EXPECT_EQ(OnDisk(Save), InUse());
    EXPECT_EQ(ReadBytes(File(Backup)), first) << "the backup is the save file as it was before the write";
    EXPECT_FALSE(fs::exists(File(std::string(Save) + ".tmp")));
}

// An earlier login and what a load at the present moment has to make of it. Elapsed time decides,
// not the calendar: 23 hours back turn 1 session into 2 and leave the 4 days, although midnight
// lies between, while 25 hours back turn 4 days into 5 and set the sessions to 0.
struct DayCase {
    const char* name;
    std::optional<std::string> lastLogin;  // relative seconds when `relative`
    bool relative;
    std::int32_t sessionsBefore;
    std::int32_t days;  // from 4
    std::int32_t sessions;
    // The name of the one event expected, or nothing when the load must send none.
    std::optional<std::string> event;
};

// GoogleTest finds this overload through the parameter's type and prints the case's name where it
// would otherwise print raw bytes.
void PrintTo(const DayCase& c, std::ostream* out) { *out << c.name; }

class DayCountingTest : public CloudSaveTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayCountingTest, EachLoadCountsAPlayDayOrADailySession) {
    const DayCase& c = GetParam();
    PlayerCloudData saved;
    saved.totalDaysPlayed = 4;
    saved.totalDailySessions = c.sessionsBefore;
    // A relative value is in seconds from now, so -7200 is a login two hours ago. The other cases
    // are stored as they stand, which lets an unreadable text reach the manager without passing
    // through stoll here.
    saved.lastLogin = c.relative ? std::optional(std::to_string(NowStamp() + std::stoll(*c.lastLogin))) : c.lastLogin;
    Put(Save, saved);
    const int stampsBefore = time->QueryCount();
    Sync();
    Frames(2);  // analytics sends on the next frames

    EXPECT_EQ(InUse().totalDaysPlayed, c.days);
    EXPECT_EQ(InUse().totalDailySessions, c.sessions);
    EXPECT_EQ(InUse().lastLogin, std::to_string(NowStamp()));
    EXPECT_EQ(time->QueryCount() - stampsBefore, 1);
    // Comparing the whole list also catches an event sent twice or one sent where none belongs.
    std::vector<std::pair<std::string, std::optional<AnalyticsParameters>>> expected;
    if (c.event && *c.event == "total_dayes_played") {
        expected.emplace_back(*c.event, AnalyticsParameters{{"days", std::int32_t{2}}});
    } else if (c.event) {
        expected.emplace_back(*c.event, std::nullopt);
    }
    EXPECT_EQ(analytics->received, expected);
}

// The session event belongs to the third load alone: 2 sessions becoming 3 send it, 1 becoming 2
// or 3 becoming 4 do not. A stamp an hour ahead of now counts as another session of the same day.
// A login that is missing, empty, not a number or too large for a date starts a new day, 4
// becoming 5, without an event.
INSTANTIATE_TEST_SUITE_P(
    Loads, DayCountingTest,
    ::testing::Values(DayCase{"TwoHoursLater", "-7200", true, 1, 4, 2, {}},
                      DayCase{"TheThirdLoadOfTheDay", "-7200", true, 2, 4, 3, "completed_3_daily_sessions"},
                      DayCase{"TheFourthLoadOfTheDay", "-7200", true, 3, 4, 4, {}},
                      // The clock stands at midnight: 23 hours back is 01:00 of the day before.
                      DayCase{"TwentyThreeHoursAcrossMidnight", "-82800", true, 1, 4, 2, {}},
                      DayCase{"TwentyFiveHoursLater", "-90000", true, 2, 5, 0, "total_dayes_played"},
                      DayCase{"AStampLaterThanNow", "3600", true, 1, 4, 2, {}},
                      DayCase{"NoLastLogin", std::nullopt, false, 2, 5, 0, {}},
                      DayCase{"AnEmptyLastLogin", "", false, 2, 5, 0, {}},
                      DayCase{"AnUnreadableLastLogin", "yesterday", false, 2, 5, 0, {}},
                      DayCase{"AStampNoDateCanHold", "99999999999999999", false, 2, 5, 0, {}}),
    [](const ::testing::TestParamInfo<DayCase>& info) { return std::string(info.param.name); });

TEST_F(CloudSaveTest, AnEmptySaveFileIsTriedFiveTimesThenTheBackupIsLoaded) {
    Put(Save, Bytes{});
    Put(Backup, WithCredit(1234));
    Sync();
    // The reads come at 0, 1, 2, 3 and 4 seconds, and the pass at 5 seconds turns to the backup.
    // At 4.9 seconds the sync is therefore still open, and 0.2 seconds later it is done.
    Seconds(4.9);
    EXPECT_EQ(done, 0);
    Seconds(0.2);
    std::vector<std::string> expected;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        expected.insert(expected.end(), {Downloading, "Retrying.. Attempt #" + std::to_string(attempt) + "..."});
    }
    expected.insert(expected.end(), {Downloading, "Trying to restore backup data...", "Backup Restore Successful..."});
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(InUse().credit, 1234u);
    // The restore also puts the backup's record into the save file, not just into memory.
    EXPECT_EQ(OnDisk(Save)->credit, 1234u);
}

TEST_F(CloudSaveTest, AMalformedSaveAndBackupEndInTheFreshStartKeepingBothUnreadableFiles) {
    const Bytes save = Text("not a save file"), backup = Text("not a backup either");
    Put(Save, save);
    Put(Backup, backup);
    Sync();
    // A malformed file is not waited for as an empty one is, so a few frames are enough for all
    // six passes.
    Frames(10);
    // One restore; the restored copy is malformed too, and the attempts run out at once.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), "Backup Restore Successful..."), 1);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), Downloading), 6);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0]->labels,
              (std::vector<std::string>{"Error Decrypting cloud data, creating new save file!", "Ok"}));
    EXPECT_FALSE(views->PressPopupButton(Popup, 1)) << "no close button";

    Seconds(30);
    EXPECT_EQ(done, 0) << "nothing happens until the player presses Ok";
    EXPECT_EQ(Warnings().size(), 1u);

    // Set while the popup waits and lost with the fresh start, which leaves 700 credits and not 5.
    manager->Credit(5);
    ASSERT_TRUE(views->PressPopupButton(Popup, 0));
    EXPECT_EQ(progress.back(), "Creating Default save file...");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(InUse().credit, 700u);
    EXPECT_EQ(InUse().premiumCredit, 50u);
    ASSERT_TRUE(OnDisk(Save));
    EXPECT_EQ(OnDisk(Save)->credit, 700u);
    EXPECT_EQ(ReadBytes(File(std::string(Save) + ".damaged-1")), save) << "kept aside before the restore";
    // The restore had put the backup's bytes into the save file, so the second file set aside
    // holds those. It gets the next number, and the first one stays as it was.
    EXPECT_EQ(ReadBytes(File(std::string(Save) + ".damaged-2")), backup) << "kept aside before the fresh start";
}

TEST_F(CloudSaveTest, AMalformedSaveWithoutBackupAsksThePlayerAndALaterSyncOutdatesThatPopup) {
    Put(Save, Text("garbage"));
    Sync();
    Frames(2);
    ASSERT_GE(progress.size(), 2u);
    // A malformed file sends the very first pass to the backup, so this text follows the first
    // Downloading directly, with no retry text between them.
    EXPECT_EQ(progress[1], "Failed to restore backup...");
    EXPECT_EQ(std::count(progress.begin(), progress.end(), Downloading), 6);
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(ReadBytes(File(Save)), Text("garbage")) << "untouched until the fresh start";

    // A sync asked for meanwhile (the player signs in again) finds a good save; the old popup's Ok must not
    // reset the record that sync loaded.
    Put(Save, WithCredit(4321));
    Sync();
    EXPECT_EQ(done, 1);
    // The press still reaches the popup, but the sync it belongs to is outdated: the continuation
    // does not run again, and 4321 stays in memory and on disk.
    ASSERT_TRUE(views->PressPopupButton(Popup, 0));
    Frames(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(InUse().credit, 4321u);
    EXPECT_EQ(OnDisk(Save)->credit, 4321u);
}

TEST_F(CloudSaveTest, ALaterSyncStartsItsCountsAfresh) {
    Put(Save, Bytes{});
    Put(Backup, WithCredit(1234));
    Sync();
    // The five empty reads and the restore are over at 5 seconds, so this sync has used up its
    // attempts and its restore by the time it succeeds.
    Seconds(6);
    ASSERT_EQ(done, 1) << "loaded from the backup after the restore";
    manager->Credit(2000);
    Seconds(5);
    ASSERT_EQ(OnDisk(Save)->credit, 2000u);

    // Counted over the whole run, this sync would go straight to the fresh start over the good save.
    progress.clear();
    Sync();
    EXPECT_EQ(progress, (std::vector<std::string>{Downloading}));
    EXPECT_EQ(done, 2);
    EXPECT_EQ(InUse().credit, 2000u);
    EXPECT_TRUE(Warnings().empty());

    // And its own first empty read is its first attempt.
    Put(Save, Bytes{});
    progress.clear();
    Sync();
    EXPECT_EQ(progress, (std::vector<std::string>{Downloading, "Retrying.. Attempt #1..."}));
}

TEST_F(CloudSaveTest, ASyncStartedWhileAnEarlierOneWaitsIsTheOnlyOneToFinish) {
    Put(Save, WithCredit(10));
    // An error that is not an input/output error ends the attempt at once, and the next attempt is
    // due one second later.
    files->Fail(Op::Read, File(Save), 1, false);
    testsupport::LogCapture logs;
    Sync();
    EXPECT_TRUE(logs.Contains("Error Deserializing cloud data: scripted failure of velloraData.vlr"));
    EXPECT_EQ(done, 0);
    Seconds(0.5);
    Sync();  // the earlier sync's retry is still pending
    EXPECT_EQ(done, 1);
    // Runs well past the moment at which the first sync's retry was due.
    Seconds(2);
    EXPECT_EQ(done, 1) << "the earlier sync's retry does nothing";
    // One failed read by the first sync and one good read by the second; a retry that still acted
    // would make it 3.
    EXPECT_EQ(files->Calls(Op::Read, File(Save)), 2);
    EXPECT_EQ(InUse().totalDaysPlayed, 1) << "the day is counted once";
}

TEST_F(CloudSaveTest, ReadInputOutputErrorsAreTriedSevenTimesASecondApartThenANewAttemptFollows) {
    Put(Save, WithCredit(77));
    files->Fail(Op::Read, File(Save), 7, true);
    Sync();
    // The tries of one attempt fall at 0 to 6 seconds, so all seven have failed by now. The next
    // attempt starts at 7 seconds with a second Downloading text, and its read is the eighth.
    Seconds(6.1);
    EXPECT_EQ(files->Calls(Op::Read, File(Save)), 7);
    EXPECT_EQ(done, 0);
    Seconds(1);
    EXPECT_EQ(files->Calls(Op::Read, File(Save)), 8);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(InUse().credit, 77u);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), Downloading), 2);
}

TEST_F(CloudSaveTest, AFileOfAnotherClassIsLoggedRetriedAndReplacedByTheBackup) {
    Bytes foreign = PlayerCloudDataFormat::Encode(WithCredit(3));
    const std::string name = "PlayerCloudData";
    auto at = std::search(foreign.begin(), foreign.end(), name.begin(), name.end());
    ASSERT_NE(at, foreign.end());
    // A letter is exchanged for another, so no byte after it moves and the file stays well formed.
    // Index 14 is the last letter of the 15-letter name.
    at[name.size() - 1] = 'X';  // "PlayerCloudDatX": a well-formed graph of another class
    ASSERT_EQ(PlayerCloudDataFormat::Decode(foreign).outcome, PlayerCloudDataFormat::Outcome::NotARecord);
    Put(Save, foreign);
    Put(Backup, WithCredit(8));
    testsupport::LogCapture logs;
    Sync();
    // Such a file is read again a second apart, like an empty one, and only after the fifth read
    // does the backup take its place.
    Seconds(4.9);
    EXPECT_EQ(files->Calls(Op::Read, File(Save)), 5);
    EXPECT_EQ(done, 0);
    Seconds(0.2);
    EXPECT_TRUE(logs.Contains("Error Deserializing cloud data: "));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(InUse().credit, 8u);
    EXPECT_EQ(ReadBytes(File(std::string(Save) + ".damaged-1")), foreign);
}

struct WriteFailureCase {
    const char* name;
    bool io;
    // How often one attempt calls Write before it counts as failed: once for another error, seven
    // times for an input/output error.
    int writesPerAttempt;
};

void PrintTo(const WriteFailureCase& c, std::ostream* out) { *out << c.name; }

class FailedSyncWriteTest : public CloudSaveTest, public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(FailedSyncWriteTest, AFailedWriteIsAFailedAttemptAndEndsInTheFreshStartPopup) {
    const WriteFailureCase& c = GetParam();
    // More failures than the test can use up, so writing stays broken until the count is set to 0
    // below.
    files->Fail(Op::Write, File(Save), 1000, c.io);
    testsupport::LogCapture logs;
    Sync();
    // Leaves room for all five attempts. With 7 writes each they make 35 writes a second apart,
    // and the wait is 5 * 8 + 0.5 = 40.5 seconds; with 1 write each, five seconds of attempts get
    // a wait of 10.5.
    Seconds(5.0 * (c.writesPerAttempt + 1) + 0.5);
    EXPECT_EQ(files->Calls(Op::Write, File(Save)), 5 * c.writesPerAttempt);
    EXPECT_TRUE(logs.Contains("SerializeObjectToFile Error: scripted failure of velloraData.vlr"));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(loaded, 0);
    // No save was ever written, so there is no backup to fall back on, and the player has to be
    // asked.
    EXPECT_NE(std::find(progress.begin(), progress.end(), "Failed to restore backup..."), progress.end());
    ASSERT_EQ(Warnings().size(), 1u);

    // Once writing works again, the player's Ok gives a fresh record.
    files->Fail(Op::Write, File(Save), 0, c.io);
    ASSERT_TRUE(views->PressPopupButton(Popup, 0));
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(OnDisk(Save));
}

INSTANTIATE_TEST_SUITE_P(Writes, FailedSyncWriteTest,
                         ::testing::Values(WriteFailureCase{"Other", false, 1},
                                           WriteFailureCase{"InputOutput", true, 7}),
                         [](const ::testing::TestParamInfo<WriteFailureCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CloudSaveTest, TheSaveLoopWritesAtMostOncePerTickAndOnlyAfterAChange) {
    Put(Save, WithCredit(1));
    Sync();
    Seconds(5.1);  // the day count of the load is written at the first tick
    const int afterLoad = files->Calls(Op::Write, File(Save));
    EXPECT_EQ(afterLoad, 1);

    Seconds(15);
    EXPECT_EQ(files->Calls(Op::Write, File(Save)), afterLoad) << "no change, no write";

    // The bytes on disk before the next write, which have to become the backup unchanged.
    const Bytes before = ReadBytes(File(Save));
    manager->Credit(2);
    manager->Credit(3);
    // Both changes fall between two ticks, so they share one write, and it carries the later
    // value.
    Seconds(5);
    EXPECT_EQ(files->Calls(Op::Write, File(Save)), afterLoad + 1);
    EXPECT_EQ(OnDisk(Save)->credit, 3u);
    EXPECT_EQ(ReadBytes(File(Backup)), before);

    // A backup that cannot be written keeps the one before, and the save waits for the next tick.
    files->Fail(Op::Write, File(Backup), 1, false);
    manager->Credit(4);
    Seconds(5);
    EXPECT_EQ(files->Calls(Op::Write, File(Save)), afterLoad + 1);
    EXPECT_EQ(ReadBytes(File(Backup)), before);
    Seconds(5);
    EXPECT_EQ(OnDisk(Save)->credit, 4u);
    // The failed tick did not use up the change: the next one saves 4, and the backup moves on to
    // 3, the save just before it.
    EXPECT_EQ(OnDisk(Backup)->credit, 3u);
}

TEST_F(CloudSaveTest, AWriteStartedWhileAnotherIsPendingWaitsAndLaterChangesFollowTheRetry) {
    Put(Save, WithCredit(1));
    Sync();
    Seconds(5.1);
    const int writes = files->Calls(Op::Write, File(Save));
    // The message about the skipped save is a debug line, which the capture sees only while these
    // are switched on.
    engine::Log::SetDebugEnabled(true);
    testsupport::LogCapture logs;

    manager->Credit(2);
    files->Fail(Op::Write, File(Save), 6, true);  // pending for 6 seconds
    // Counted from the sync, this tick comes at 10 seconds and makes the first try. The others
    // follow at 11 to 15 seconds and fail as well, so the tick at 15 seconds still meets a pending
    // write.
    Seconds(5);                              // the tick writes and meets the errors
    manager->Credit(3);
    Seconds(5);  // the next tick finds the write pending
    EXPECT_TRUE(logs.Contains("A previous write is in progress, skipping cloud save"));
    EXPECT_EQ(OnDisk(Save)->credit, 1u);
    Seconds(1);  // the seventh try succeeds, with what its write began with
    EXPECT_EQ(OnDisk(Save)->credit, 2u);
    // Six failed tries and the good one; the tick that was skipped adds no call.
    EXPECT_EQ(files->Calls(Op::Write, File(Save)), writes + 7);
    Seconds(5);  // the next tick writes the later change
    EXPECT_EQ(OnDisk(Save)->credit, 3u);
    Seconds(10);
    EXPECT_EQ(files->Calls(Op::Write, File(Save)), writes + 8) << "nothing left to save";
}

TEST_F(CloudSaveTest, SeveralSuccessfulSyncsRunOneSaveLoop) {
    Put(Save, WithCredit(1));
    Sync();
    Seconds(2.5);
    // Halfway between two ticks: a second loop started here would run 2.5 seconds beside the first
    // and double the writes counted below.
    Sync();
    Seconds(5.1);
    const int writes = files->Calls(Op::Write, File(Save));
    for (int second = 0; second < 10; ++second) {
        // A change every second gives every tick something to write; without it an extra loop
        // could tick and leave no trace in the count.
        manager->Credit(static_cast<std::uint32_t>(100 + second));
        Seconds(1);
    }
    EXPECT_EQ(files->Calls(Op::Write, File(Save)) - writes, 2) << "one write per five-second tick";
}

TEST_F(CloudSaveTest, WhileAnotherPlayersSyncWaitsTheRecordInUseIsSavedWhereItCameFrom) {
    Put(Save, WithCredit(1));
    Sync();
    const fs::path first = folder;
    const fs::path second = SignInSecondPlayer(WithCredit(222));
    files->Fail(Op::Read, second / Save, 7, true);  // this sync's load takes 7 seconds, longer than a tick

    Sync();
    manager->Credit(111);
    // The five-second tick falls within the seven seconds of loading. The record in use is still
    // the first player's then, so it has to go to the folder it was loaded from, although the
    // backend already names the second player's.
    Seconds(6.5);
    EXPECT_EQ(Decoded(ReadBytes(first / Save))->credit, 111u) << "the first player's change, in its own folder";
    EXPECT_EQ(Decoded(ReadBytes(second / Save))->credit, 222u);
    // The read succeeds at 7 seconds, and only now does the second player's record replace the
    // first one.
    Seconds(1);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(InUse().credit, 222u);
}

TEST_F(CloudSaveTest, ASaveRetriedAfterAnotherPlayerSignedInWritesTheFirstPlayersRecordToTheFirstFile) {
    Put(Save, WithCredit(1));
    Sync();
    const fs::path first = folder;
    const fs::path second = SignInSecondPlayer(WithCredit(222));
    // Lets the day count of the first load be written, so that the scripted error meets the write
    // with the 111 credits.
    Seconds(5.1);

    manager->Credit(111);
    files->Fail(Op::Write, first / Save, 1, true);
    Seconds(5);  // the tick meets the error; the write is tried again a second later
    Sync();      // meanwhile the second player's record is loaded and in use
    ASSERT_EQ(InUse().credit, 222u);
    // The retry falls into this wait. If it took the record and folder of the moment, it would
    // write the second player's record, so it has to keep both from its first try.
    Seconds(1.5);
    EXPECT_EQ(Decoded(ReadBytes(first / Save))->credit, 111u) << "the retry wrote what its attempt was writing";
    EXPECT_EQ(Decoded(ReadBytes(second / Save))->credit, 222u);
}

// --- The files on the device.

TEST(SaveFilesTest, WritesReplaceTheTargetWholeAndErrorsSayWhetherTheyMayPass) {
    testsupport::TempDir dir;
    SaveFiles files;
    const fs::path file = dir / "velloraData.vlr";
    files.Write(file, Text("first"));
    files.Write(file, Text("second, longer"));
    EXPECT_EQ(files.ReadAll(file), Text("second, longer"));
    EXPECT_EQ(files.Length(file), 14u);
    EXPECT_FALSE(fs::exists(dir / "velloraData.vlr.tmp"));
    files.Copy(file, dir / "copy");
    EXPECT_EQ(ReadBytes(dir / "copy"), Text("second, longer"));

    // A missing file or folder counts as an input/output error, the kind that may pass and is
    // worth another try. A folder standing where the file should go does not.
    const struct {
        const char* name;
        std::function<void()> operation;
        bool io;
    } cases[] = {
        {"reading a missing file", [&] { files.ReadAll(dir / "missing"); }, true},
        {"writing into a missing folder", [&] { files.Write(dir / "missing" / "file", Text("x")); }, true},
        {"writing over a folder", [&] { files.Write(dir.Path(), Text("x")); }, false},
        {"examining a missing file", [&] { files.Length(dir / "missing"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.operation();
            // Reached when the operation did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error";
        } catch (const SaveFiles::Error& error) {
            EXPECT_EQ(error.IsIo(), c.io) << error.what();
        }
    }
    EXPECT_FALSE(files.Exists(dir / "missing"));
    EXPECT_TRUE(files.Exists(file));
}

// --- A crash at any moment.

// The state number `n` as a record whose fields all follow from it, with the shape of a full record.
PlayerCloudData State(std::uint32_t n) {
    // The number goes into several fields, so a record mixed from two states would match neither.
    // The long text and the twenty achievements make the file longer, which gives a kill more
    // chance to fall within a write.
    PlayerCloudData record;
    record.loginCount = n;
    record.credit = n * 7;
    record.bio = "state " + std::to_string(n) + std::string(200, '.');
    record.bestShots = std::vector<BestShotPost>{{"gold-" + std::to_string(n), n}, {"silver", n}, {"bronze", n}};
    record.pendingAchievements.emplace();
    for (int i = 0; i < 20; ++i) record.pendingAchievements->push_back({i, std::to_string(n)});
    return record;
}

// The record a crash left: the save file's, else the backup's, if either loads.
std::optional<PlayerCloudData> Survivor(const fs::path& folder) {
    // A missing file reads as no bytes and does not decode, so the search goes on to the backup.
    for (const char* name : {Save, Backup}) {
        if (auto record = Decoded(ReadBytes(folder / name))) return record;
    }
    return std::nullopt;
}

// The state a loaded record holds, when it is one of State's (a fresh record is state 0).
std::optional<std::uint32_t> StateOf(const PlayerCloudData& record) {
    // In the kill test the record is changed right after the sync and before the first tick, so an
    // unnumbered record reaches the disk only as it was before its day was counted, equal to a
    // default one.
    if (record == PlayerCloudData{}) return 0u;
    std::uint32_t n = record.loginCount;
    PlayerCloudData expected = State(n);
    // What the loads of the saving process counted.
    expected.lastLogin = record.lastLogin;
    expected.totalDaysPlayed = record.totalDaysPlayed;
    expected.totalDailySessions = record.totalDailySessions;
    return record == expected ? std::optional(n) : std::nullopt;
}

TEST_F(CloudSaveTest, AProcessKilledWhileSavingLeavesARecordItHadWritten) {
    // Plain files, with no scripting between the manager and the disk.
    manager->SetFiles(std::make_shared<SaveFiles>());
    // A fixed seed repeats the same delays in each run, though not the same points in the child's
    // work.
    std::mt19937 random(20240607);
    // The state found after the latest kill, which later kills may raise but not lower.
    std::uint32_t survived = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int announce[2];
        ASSERT_EQ(pipe(announce), 0);
        // The child gets a copy of this process's memory, in which no sync has run, so what it
        // knows of earlier saves comes from the files alone.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The saving process: loads what the last one left, then saves a new state every tick, telling the
            // test each state before its save begins.
            close(announce[0]);
            // Ends the child when the test process itself dies, so that no saving process stays
            // behind.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            Sync();
            // Starts one above the state just loaded, so the numbers keep rising from one kill to
            // the next.
            for (std::uint32_t n = PlayerRecord::Current().Data().loginCount + 1; n < 1'000'000; ++n) {
                PlayerCloudData next = State(n);
                // The change below replaces the whole record, so the three values counted by the
                // load are carried over; StateOf takes them from the loaded record in the same
                // way.
                next.lastLogin = InUse().lastLogin;
                next.totalDaysPlayed = InUse().totalDaysPlayed;
                next.totalDailySessions = InUse().totalDailySessions;
                PlayerRecord::Current().Change([&](PlayerCloudData& data) { data = next; });
                // Announced before the step that saves it, so a state found on disk that was
                // neither announced nor there before was written by nobody. So few bytes go into a
                // pipe in one piece, and the reader never meets half a number. A failed
                // announcement exits by itself, which the check for the kill signal reports.
                if (write(announce[1], &n, sizeof n) != sizeof n) _exit(3);
                // One step of five seconds makes one tick of the save loop, so each state gets its
                // own save.
                engine->Step(5.0f);
            }
            // Leaves at once, without returning into the test framework, which would run the
            // remaining tests a second time in the child.
            _exit(0);
        }
        // If the test kept this writing end open, the reads below would wait forever once the pipe
        // is empty instead of meeting its end.
        close(announce[1]);
        // Between 0.5 and 25 milliseconds, so a kill can fall before the first save as well as
        // among later ones. The loop variable hides the system call of the same name, hence the
        // leading colons in the next line.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, 25'000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child is gone, nothing more enters the pipe or the files, so what is read from
        // here on is final.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving process ended by itself";
        std::vector<std::uint32_t> announced;
        std::uint32_t n = 0;
        while (read(announce[0], &n, sizeof n) == sizeof n) announced.push_back(n);
        close(announce[0]);

        // A missing save file is accepted only as long as no numbered state has been found. After
        // that it must be there at every moment, even while a newer save takes its place.
        if (!fs::exists(File(Save))) {
            ASSERT_EQ(survived, 0u) << "the save file went missing";
            continue;  // killed before the first save
        }
        EXPECT_TRUE(Decoded(ReadBytes(File(Save)))) << "the save file is replaced whole, never written in place";
        std::optional<PlayerCloudData> left = Survivor(folder);
        ASSERT_TRUE(left) << "neither the save file nor the backup loads";
        std::optional<std::uint32_t> state = StateOf(*left);
        ASSERT_TRUE(state) << "a state nobody wrote";
        // A child killed before its first new save is complete leaves the state of the run before,
        // so that one is allowed besides the announced ones.
        const bool written =
            *state == survived || std::find(announced.begin(), announced.end(), *state) != announced.end();
        EXPECT_TRUE(written) << "state " << *state << " after " << survived;
        EXPECT_GE(*state, survived) << "a saved state was lost";
        survived = *state;
    }
    EXPECT_GT(survived, 0u) << "no save completed in any run";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
}

}  // namespace
}  // namespace vellora

namespace vellora {
namespace {

class SyncPanelTest : public testsupport::EngineTest {};

TEST_F(SyncPanelTest, ShowsProgressOnlyWhileShown) {
    auto& panel = TestScene().CreateRoot("CloudDataSyncPanel");
    auto& status = panel.AddChild("Status").AddComponent<engine::Text>();
    auto& manager = panel.AddComponent<CloudDataSyncPanelManager>();
    manager.statusText = engine::Ref<engine::Text>(status);
    panel.SetActive(false);
    // Switching the panel off and on again shows it anew after statusText has been set, so it
    // starts listening with its text in place.
    panel.SetActive(true);
    // OnProgress is static, so it can be raised here without a sync or a backend.
    PlayerCloudDataManager::OnProgress.Invoke("Loading cloud data");
    EXPECT_EQ(status.GetText(), "Loading cloud data");
    panel.SetActive(false);
    PlayerCloudDataManager::OnProgress.Invoke("Done");
    // The second text came while the panel was hidden, so the label still shows the first.
    EXPECT_EQ(status.GetText(), "Loading cloud data");
}

}  // namespace
}  // namespace vellora

namespace vellora {
namespace {

class CloudSaveTestingTest : public testsupport::EngineTest {};

TEST_F(CloudSaveTestingTest, ShowsTheConfiguredSaveFileAsJsonAndIgnoresAMissingOne) {
    testsupport::TempDir dir;
    PlayerCloudData record;
    record.playerName = "Ada";
    auto bytes = PlayerCloudDataFormat::Encode(record);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the viewer reads it.
    std::ofstream(dir / "save.vlr", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (auto [file, shown] : {std::pair{dir / "save.vlr", true}, std::pair{dir / "missing.vlr", false}}) {
        // Set before the viewer is created, so the component meets the new path from its start.
        scope.Configure({{"dev.cloud_save_file", file.string()}});
        auto& node = TestScene().CreateRoot("Viewer");
        auto& label = node.AddChild("Json").AddComponent<engine::Text>();
        // A text of its own tells a missing file that is ignored from one that empties the label.
        label.SetText("untouched");
        node.AddComponent<CloudSaveTesting>().inputField = engine::Ref<engine::Text>(label);
        Frames(1);
        // The space after the colon belongs to the indented form of the JSON; the compact form has
        // none and would not match.
        EXPECT_EQ(label.GetText().find("\"playerName\": \"Ada\"") != std::string::npos, shown) << file;
        if (!shown) {
            EXPECT_EQ(label.GetText(), "untouched");
        }
    }
}

}  // namespace
}  // namespace vellora
