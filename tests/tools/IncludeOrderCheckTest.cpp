/*
 * Runs the include checker as a process of its own and judges it by exit status and printed text.
 * It must pass the project's real sources; after that each case gets a fresh temporary tree with a
 * list of rooms, one header per room and one file to judge. An include from the same or a lower
 * room passes, one from a higher room fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ShellCommand.h"
#include "TempDir.h"

namespace {

using testsupport::ShellCommand;

// tools/check-includes.py over the project's own tree, or over a small tree of layers and two rooms:
// engine, then game/low, then game/high, then scenes.
ShellCommand::Result Check(const std::filesystem::path& src) {
    return ShellCommand::Run(std::string(VELLORA_PYTHON) + " " +
                             ShellCommand::Quoted(std::filesystem::path(VELLORA_SOURCE_DIR) / "tools/check-includes.py") +
                             " " + ShellCommand::Quoted(src));
}

// Makes the missing directories first, since a file stream creates none. The stream is a temporary
// that closes at the end of its statement, so the text is written out before the checker starts.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(IncludeOrderCheck, PassesTheProjectsOwnSources) {
    auto run = Check(std::filesystem::path(VELLORA_SOURCE_DIR) / "src");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(IncludeOrderCheck, FailsOnAnIncludeAgainstTheOrderAndOnlyThen) {
    struct Case {
        const char* file;
        const char* text;
        const char* fault;  // null: the check passes
    };
    const Case cases[] = {
        {"game/low/Same.cpp", "#include \"game/low/Low.h\"\n#include \"Low.h\"\n", nullptr},
        {"game/high/Down.cpp", "#include \"game/low/Low.h\"\n#include \"engine/Engine.h\"\n", nullptr},
        {"game/low/Up.cpp", "#include <vector>\n#include \"game/high/High.h\"\n",
         "src/game/low/Up.cpp:2: includes game/high/High.h of the room game/high, which stands above game/low"},
        {"game/low/Angled.h", "#pragma once\n#include <game/high/High.h>\n", "src/game/low/Angled.h:2:"},
        {"game/low/Relative.cpp", "#include \"../high/High.h\"\n", "src/game/low/Relative.cpp:1:"},
        {"engine/Knows.cpp", "#include \"game/low/Low.h\"\n", "stands above engine"},
        {"scenes/Any.cpp", "#include \"game/high/High.h\"\n#include \"scenes/Scene.h\"\n", nullptr},
        {"game/low/Unknown.cpp", "#include \"missing/Nowhere.h\"\n#include <sqlite3.h>\n", nullptr},
        {"game/other/Stray.cpp", "", "src/game/other/Stray.cpp: lies in no room"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testsupport::TempDir dir;
        const auto src = dir / "src";
        // The remark and the extra word after game/high are there on purpose: the rooms must be
        // read in spite of them.
        Write(src / "rooms.txt", "# lowest first\nengine\ngame/low\ngame/high  SomeLibrary::Linked\nscenes\n");
        for (const char* header : {"engine/Engine.h", "game/low/Low.h", "game/high/High.h", "scenes/Scene.h"}) {
            Write(src / header, "#pragma once\n");
        }
        Write(src / c.file, c.text);
        auto run = Check(src);
        // Python also exits with 1 on an uncaught exception, so the status alone would not show
        // that the fault was found.
        if (c.fault) {
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.output.find(c.fault), std::string::npos) << run.output;
        } else {
            EXPECT_EQ(run.status, 0) << run.output;
        }
    }
}

}  // namespace
