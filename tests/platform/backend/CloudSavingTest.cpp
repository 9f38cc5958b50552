/*
 * Checks how save files travel between a device's folder and the shared store. Tests write files
 * into the local cloud folder, move the manual clock past the polling interval, and read the
 * remote manifest to see what went up. Reinitializing brings the stored files down, so writing,
 * polling and reinitializing on another device make a full round trip. Other tests cover closing
 * before a poll, a failed request and stored names that point outside the folder.
 */
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "platform/servicesdb/ServicesDatabase.h"
#include "platform/standinkit/DeviceFile.h"
#include "support/LogCapture.h"

namespace platform {
namespace {

class CloudSavingTest : public BackendFixture {
protected:
    // The expectation inside matters: a failed request returns an empty list too, and without it a
    // test that expects no files would pass for the wrong reason.
    std::vector<std::string> Manifest(LocalBackendService& device) {
        auto manifest = Await<CloudManifest>([&](auto ok, auto fail) { device.EnsureRemoteManifest(ok, fail); });
        EXPECT_TRUE(manifest.value);
        return manifest.value ? manifest.value->files : std::vector<std::string>{};
    }
    // A device signed in with an e-mail account.
    LocalBackendService& SignedIn(const std::string& device) {
        // The first device of a test registers the account and later ones log in to it. The device
        // has to be opened before the count is read, as it counts itself.
        auto& service = Ready(device);
        if (devices.size() == 1) {
            Await<BackendUser>(
                [&](auto ok, auto fail) { service.RegisterEmail("ann@example.com", "secret1", ok, fail); });
            return service;
        }
        auto token = Await<std::string>(
            [&](auto ok, auto fail) { service.LoginWithEmail("ann@example.com", "secret1", ok, fail); });
        EXPECT_TRUE(
            AwaitDone([&](auto ok, auto fail) { service.ApplyToken(token.value.value_or(""), ok, fail); }).value);
        return service;
    }
};

TEST_F(CloudSavingTest, ASaveWrittenOnOneDeviceIsFoundOnAnotherAfterSignIn) {
    auto& phone = SignedIn("phone");
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { phone.StartCloudSaving(10, ok, fail); }).value);
    auto folder = phone.LocalCloudFolder();
    DeviceFile::Write(folder / "velloraData.vlr", "record 1");
    DeviceFile::Write(folder / "velloraData.vlr.bak", "record 0");
    // A temporary file may be half written, so it must stay out of the upload; the manifest below
    // lists only the other two.
    DeviceFile::Write(folder / "velloraData.vlr.tmp", "half written");
    Seconds(5);
    EXPECT_TRUE(Manifest(phone).empty());  // uploads wait for the polling interval
    // Together with the five seconds before, this reaches the interval of ten.
    Seconds(5);
    EXPECT_EQ(Manifest(phone), (std::vector<std::string>{"velloraData.vlr", "velloraData.vlr.bak"}));

    auto& tablet = SignedIn("tablet");
    // The account's files are visible remotely before the tablet has downloaded any of them.
    EXPECT_EQ(Manifest(tablet).size(), 2u);
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { tablet.ReinitializeCloudSaving(10, ok, fail); }).value);
    auto copy = tablet.LocalCloudFolder();
    // Each device has its own folder, so reading "record 1" here proves a download and not a
    // shared file.
    EXPECT_NE(copy, folder);
    EXPECT_EQ(DeviceFile::Read(copy / "velloraData.vlr"), "record 1");

    // The tablet writes on; its changes and removals reach the phone's next download.
    DeviceFile::Write(copy / "velloraData.vlr", "record 2");
    // A local removal counts as a change: the next poll takes the file out of the manifest.
    std::filesystem::remove(copy / "velloraData.vlr.bak");
    Seconds(10);
    EXPECT_EQ(Manifest(tablet), std::vector<std::string>{"velloraData.vlr"});
    // The phone has written nothing since its upload, so the download may replace its "record 1".
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { phone.ReinitializeCloudSaving(10, ok, fail); }).value);
    EXPECT_EQ(DeviceFile::Read(folder / "velloraData.vlr"), "record 2");
}

TEST_F(CloudSavingTest, ChangesNotYetUploadedGoUpWhenTheServiceCloses) {
    auto& phone = Ready("phone");
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { phone.StartCloudSaving(10, ok, fail); }).value);
    DeviceFile::Write(phone.LocalCloudFolder() / "velloraData.vlr", "last words");
    // The clock hasn't moved since the write, so no poll can have sent the file; only closing the
    // service can. The restarted phone resumes the same guest, and so sees the same manifest.
    Restart("phone");
    EXPECT_EQ(Manifest(Ready("phone")), std::vector<std::string>{"velloraData.vlr"});
}

TEST_F(CloudSavingTest, AFailedManifestIsReportedAndLosesNothing) {
    auto& phone = Ready("phone");
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { phone.StartCloudSaving(10, ok, fail); }).value);
    DeviceFile::Write(phone.LocalCloudFolder() / "velloraData.vlr", "kept");
    Seconds(10);
    // Fails a single request. The caller gets the error and no value, never an empty manifest that
    // would look like lost saves, and the next request finds the file again.
    phone.Control().FailNext("EnsureRemoteManifest", 1, "Gateway Timeout", 504);
    auto failed = Await<CloudManifest>([&](auto ok, auto fail) { phone.EnsureRemoteManifest(ok, fail); });
    ASSERT_TRUE(failed.error);
    EXPECT_FALSE(failed.value);
    EXPECT_EQ(failed.error->status, 504);
    EXPECT_EQ(Manifest(phone), std::vector<std::string>{"velloraData.vlr"});
}

TEST_F(CloudSavingTest, StoredNamesThatLeaveTheFolderAreNeverWritten) {
    auto& phone = Ready("phone");
    {
        // Rows are put in directly because the names must be ones a normal upload wouldn't
        // produce. The block closes this connection before the service reads them.
        ServicesDatabase db(dir / "services.db");
        // A parent step, an absolute path, the parent itself and one good name. Joining an
        // absolute path to a folder with std::filesystem drops the folder, so a plain join would
        // not contain it.
        for (const char* name : {"../escaped", "/tmp/absolute", "..", "fine.vlr"}) {
            db.Execute("INSERT INTO backend_cloud_files (user_id, name, content, updated_at) VALUES (?1, ?2, ?3, 0)",
                       phone.CurrentUser().id, name, std::vector<unsigned char>{'x'});
        }
    }
    testsupport::LogCapture logs;
    // Bad names are skipped, not fatal: the call succeeds and the good file still arrives.
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) { phone.ReinitializeCloudSaving(10, ok, fail); }).value);
    auto folder = phone.LocalCloudFolder();
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escaped"));
    EXPECT_EQ(DeviceFile::Read(folder / "fine.vlr"), "x");
    // Lists the whole folder, so a bad name written under some altered form would show up as well.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"fine.vlr"});
    EXPECT_TRUE(logs.Contains("unusable name"));
}

}  // namespace
}  // namespace platform
