// The save file against an independent implementation of the format: mono's standard serialiser, driven by
// NrbfPeer.cs, which is compiled here at test time.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "ShellCommand.h"
#include "core/save/PlayerCloudData.h"
#include "core/save/PlayerCloudDataFormat.h"
#include "core/save/PlayerCloudDataJson.h"

namespace vellora {
namespace {

namespace fs = std::filesystem;

// Each name is used three times: it picks the record in Case, names the file in the cases folder
// and is looked for in the peer's report. A new name therefore needs its record here and in
// NrbfPeer.cs.
const std::vector<std::string> Cases = {"default", "empty", "full"};

// The records of NrbfPeer.cs, value for value.
PlayerCloudData Case(const std::string& name) {
    // "default" has no branch of its own: it is the record exactly as constructed. A misspelt name
    // would yield the same record without complaint.
    PlayerCloudData record;
    if (name == "empty") {
        // Absent texts stand beside collections that are present but hold nothing, so the file has
        // to keep "null" and "empty" apart.
        record.playerName.reset();
        record.bio.reset();
        record.username.reset();
        record.unlockedAchievements.emplace();
        record.achievementDates.emplace();
        record.pendingAchievements.emplace();
        record.bestShots.emplace();
    } else if (name == "full") {
        // The counter follows the order of Fields() and also advances on fields that take no value
        // here. Moving or inserting a field changes the values of those after it, and the peer's
        // record must change with them.
        int i = 0;
        for (const auto& field : PlayerCloudData::Fields()) {
            std::visit(
                [&](auto member) {
                    auto& value = record.*member;
                    using T = std::decay_t<decltype(value)>;
                    // Texts carry characters of two, three and four UTF-8 bytes; the last of them
                    // is a surrogate pair in mono's UTF-16 strings. Types without a branch, such
                    // as the collections, are left alone and filled in after the loop.
                    if constexpr (std::is_same_v<T, PlayerCloudData::Text>) {
                        value = std::string(field.name) + " \u2713 Zo\u00eb \u674e \U0001F389 #" + std::to_string(i);
                    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
                        value = static_cast<std::uint32_t>(1000 + i);
                    } else if constexpr (std::is_same_v<T, std::int32_t>) {
                        value = -(1000 + i);
                    } else if constexpr (std::is_same_v<T, bool>) {
                        value = i % 3 != 1;
                    }
                },
                field.member);
            ++i;
        }
        record.bio.emplace();
        // 200 letters of two bytes each and the ten-byte ending make 410 bytes, too long for a
        // length prefix of one byte, which reaches 127.
        for (int k = 0; k < 200; ++k) *record.bio += "\u00fc";
        *record.bio += "\n\t\"quoted\"";
        // Two fields with the same text give this record a shared text, which is why "full" takes
        // no part in the byte-for-byte test.
        record.username = record.playerName;
        record.lastLogin = "1767225600";
        // The unsigned field holds 4294967046 here, the bit pattern of -250. The next value,
        // 2147483648, is the first that a signed 32-bit integer cannot hold.
        record.credit = static_cast<std::uint32_t>(-250);
        record.premiumCredit = 0x8000'0000u;
        record.unlockedAchievements = std::vector<std::int32_t>{3, -7, 2147483647};
        record.achievementDates = std::map<std::int32_t, SavedDateTime>{
            {1, {639028223991234567, DateTimeKind::Utc}},
            {2, {638456688000000000, DateTimeKind::Local}},
            {3, {0, DateTimeKind::Unspecified}},
            {-5, {SavedDateTime::MaxTicks, DateTimeKind::Unspecified}},
        };
        record.pendingAchievements.emplace();
        // Five entries with the ids 100 to 104; the middle one has no date, so a null text also
        // occurs inside a list element.
        for (int k = 0; k < 5; ++k) {
            AchievementInfo info{100 + k, std::to_string(1767225600 + k)};
            if (k == 2) info.date.reset();
            record.pendingAchievements->push_back(info);
        }
        record.bestShots = std::vector<BestShotPost>{{"act-gold-\u00fc", 4000000000u}, {"act-silver", 12}, {"", 0}};
    }
    return record;
}

using ShellRun = testsupport::ShellCommand::Result;

ShellRun Shell(const std::string& command) { return testsupport::ShellCommand::Run(command); }
std::string Quoted(const fs::path& path) { return testsupport::ShellCommand::Quoted(path); }

// A file that cannot be opened gives an empty vector, so a missing case shows up as a failed
// decode or comparison, not as an exception.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // The stream closes when the function returns, so the bytes are written out before the peer is
    // started.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class NrbfInteropTest : public ::testing::Test {
protected:
    // Each test compiles the peer afresh into a folder of its own. A fatal failure here makes the
    // framework skip the test body but still run TearDown.
    void SetUp() override {
        for (const char* tool : {"mcs", "mono"}) {
            if (Shell(std::string("command -v ") + tool).status != 0) {
                FAIL() << tool << " is not installed: the interop test needs mono's C# compiler and runtime "
                       << "(Debian packages mono-mcs and mono-runtime, installed by tools/setup.sh)";
            }
        }
        // mkdtemp replaces the X's inside the string it is given, so it needs a writable buffer,
        // and dir_ is set after it has succeeded.
        std::string pattern = (fs::temp_directory_path() / "vellora-nrbf-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        peer_ = dir_ / "Lumenta.Core.exe";  // the assembly name is the library name the save file binds
        fs::path source = fs::path(VELLORA_SOURCE_DIR) / "tests/interop/nrbf/NrbfPeer.cs";
        // A compiler that hangs is stopped after 120 seconds and then gives a nonzero status,
        // which the next check reports.
        ShellRun compiled = Shell("timeout 120 mcs -nologo -out:" + Quoted(peer_) + " " + Quoted(source));
        ASSERT_EQ(compiled.status, 0) << "mcs failed:\n" << compiled.output;
        fs::create_directory(dir_ / "cases");
    }

    void TearDown() override {
        // dir_ is still empty if SetUp stopped at a missing tool, and then there is nothing to
        // remove.
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    ShellRun Peer(const std::string& verb) { return Shell("timeout 120 mono " + Quoted(peer_) + " " + verb + " " + Quoted(dir_ / "cases")); }

    fs::path CaseFile(const std::string& name) const { return dir_ / "cases" / (name + ".vlr"); }

    fs::path dir_;
    fs::path peer_;
};

TEST_F(NrbfInteropTest, RecordsMonoWroteReadFieldForField) {
    ShellRun written = Peer("write");
    ASSERT_EQ(written.status, 0) << written.output;
    for (const std::string& name : Cases) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> bytes = ReadBytes(CaseFile(name));
        PlayerCloudDataFormat::Decoded decoded = PlayerCloudDataFormat::Decode(bytes);
        // The checks below dereference the record, so a failed decode has to end the test here.
        ASSERT_EQ(decoded.outcome, PlayerCloudDataFormat::Outcome::Loaded) << decoded.error;
        PlayerCloudData expected = Case(name);
        // The printed form comes first because a mismatch then shows the differing fields; the
        // comparison after it covers the record itself.
        EXPECT_EQ(PlayerCloudDataJson::Print(*decoded.record, true), PlayerCloudDataJson::Print(expected, true));
        EXPECT_TRUE(*decoded.record == expected);
    }
    // The negative balance travels as its bit pattern.
    auto full = PlayerCloudDataFormat::Decode(ReadBytes(CaseFile("full")));
    EXPECT_EQ(static_cast<std::int32_t>(full.record->credit), -250);
}

TEST_F(NrbfInteropTest, MonoReadsTheRecordsWeWrote) {
    for (const std::string& name : Cases) WriteBytes(CaseFile(name), PlayerCloudDataFormat::Encode(Case(name)));
    ShellRun checked = Peer("check");
    EXPECT_EQ(checked.status, 0) << checked.output;
    // The exit status alone would not reveal a case the peer passed over, so each name must also
    // appear as ok in its output.
    for (const std::string& name : Cases) EXPECT_NE(checked.output.find(name + ": ok"), std::string::npos) << checked.output;
}

// Without shared texts or list capacity to differ in, our writer produces mono's stream byte for byte: the
// header, the library, the class and member names, types and order, and the shapes of the empty collections.
TEST_F(NrbfInteropTest, RecordsWithoutSharedTextsEncodeByteForByteAsMonoWritesThem) {
    ShellRun written = Peer("write");
    ASSERT_EQ(written.status, 0) << written.output;
    for (std::string name : {"default", "empty"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PlayerCloudDataFormat::Encode(Case(name)), ReadBytes(CaseFile(name)));
    }
}

}  // namespace
}  // namespace vellora
