#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::LogCapture;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A device whose settings file was written once ("kept" = 5) by an earlier run.
class SettingsFailureTest : public ::testing::Test {
protected:
    SettingsFailureTest() { SqliteSettingsStore::Open(device)->SetInt("kept", 5); }
    ~SettingsFailureTest() override {
        if (immutable_) SetImmutable(false);
    }

    // Makes the file one this process cannot write: by its mode, or, for a process that may write anything
    // (root), by the file system's immutable flag. False when neither works here.
    bool MakeReadOnly() {
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        if (!Writable()) return true;
        immutable_ = SetImmutable(true);
        return immutable_ && !Writable();
    }

    testsupport::TempDir dir;
    const fs::path device = dir / "device";
    const fs::path file = device / SqliteSettingsStore::FileName;

private:
    bool Writable() const {
        int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
        return fd >= 0;
    }
    bool SetImmutable(bool on) const {
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    bool immutable_ = false;
};

// A folder in the way (as a file the store cannot open for any other reason: no descriptors left) says nothing
// about the stored settings: they stay where they are, untouched, and come back once the way is clear.
TEST_F(SettingsFailureTest, AFolderInPlaceOfTheDatabaseOrItsLogRunsInMemoryAndLeavesTheFileAlone) {
    for (const char* blocked : {"settings.db-wal", "settings.db"}) {
        SCOPED_TRACE(blocked);
        const fs::path folder = device / blocked;
        const fs::path moved = device / "settings.db.moved";
        if (folder == file) fs::rename(file, moved);
        fs::create_directory(folder);
        const std::string before = Bytes(folder == file ? moved : file);
        {
            LogCapture log;
            auto store = SqliteSettingsStore::Open(device);
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Errors().size(), 1u);
            EXPECT_TRUE(log.Contains("this run keeps its settings in memory only"));
            EXPECT_TRUE(store->SetInt("k", 1));
            EXPECT_EQ(store->GetInt("k"), 1);
            EXPECT_EQ(log.Lines().size(), 1u) << "said once, not at every change";
        }
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_FALSE(fs::exists(device / "settings.db.damaged-1"));
        fs::remove(folder);
        if (folder == file) fs::rename(moved, file);
        EXPECT_EQ(Bytes(file), before);

        LogCapture log;
        auto store = SqliteSettingsStore::Open(device);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(store->GetInt("kept"), 5);
        EXPECT_FALSE(store->HasKey("k"));
    }
}

TEST_F(SettingsFailureTest, AReadOnlyDatabaseSaysSoOnceAtStartAndKeepsThisRunsChangesInMemory) {
    if (!MakeReadOnly()) GTEST_SKIP() << "this process can write any file here";
    const std::string before = Bytes(file);
    LogCapture log;
    auto store = SqliteSettingsStore::Open(device);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(file.string() + " can be read but not written"), std::string::npos)
        << log.Lines()[0].text;
    EXPECT_EQ(store->GetInt("kept"), 5);
    EXPECT_TRUE(store->SetInt("kept", 6));
    EXPECT_TRUE(store->SetString("new", "value"));
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetInt("kept"), 6);
    EXPECT_EQ(log.Lines().size(), 1u) << "no error at every change";
    EXPECT_EQ(Bytes(file), before);
    EXPECT_FALSE(fs::exists(device / "settings.db.damaged-1"));
}

}  // namespace
}  // namespace platform
