/*
 * Writes, replaces, reads and removes one file, checking its permissions and that no temporary
 * file stays behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/standinkit/DeviceFile.h"
#include "support/TempDir.h"

namespace platform {
namespace {

TEST(DeviceFileTest, WritesWholeFilesReadableByTheOwnerOnly) {
    testsupport::TempDir dir;
    auto file = dir / "nested" / "session";
    EXPECT_FALSE(DeviceFile::Read(file));
    // The length is given because the text holds a zero byte: 5 + 1 + 6 = 12. Without it the
    // string would end after "first".
    DeviceFile::Write(file, std::string("first\0second", 12));
    DeviceFile::Write(file, "replaced");
    EXPECT_EQ(DeviceFile::Read(file), "replaced");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    DeviceFile::Remove(file);
    EXPECT_FALSE(DeviceFile::Read(file));
}

}  // namespace
}  // namespace platform
