/*
 * Checks Process against real programs: cat echoes lines written while its input is open and ends
 * with status 0 once Wait closes it, and a shell that exits early ends ReadUntil before its
 * timeout.
 */
#include <gtest/gtest.h>

#include "Process.h"

namespace {

using e2e::Process;

TEST(ProcessTest, AProgramWithAnOpenInputTakesMoreLinesAndShowsItsOutputSoFar) {
    Process cat({"/bin/cat"}, {}, "first\n", Process::Input::Open);
    const auto holds = [](const std::string& text) {
        return [text](const std::string& out) { return out.find(text) != std::string::npos; };
    };
    ASSERT_TRUE(cat.ReadUntil(holds("first\n"), std::chrono::seconds(10))) << cat.Out();
    cat.Write("second\n");
    ASSERT_TRUE(cat.ReadUntil(holds("second\n"), std::chrono::seconds(10))) << cat.Out();
    // Nothing more comes while the input stays open.
    EXPECT_FALSE(cat.ReadUntil(holds("third"), std::chrono::milliseconds(200)));
    cat.Write("third\n");
    EXPECT_EQ(cat.Wait(std::chrono::seconds(10)), 0);
    EXPECT_EQ(cat.Out(), "first\nsecond\nthird\n");
}

TEST(ProcessTest, ReadingStopsWhenTheProgramEnds) {
    Process shell({"/bin/sh", "-c", "echo done"});
    // The condition never holds, so false must come from the closed output or the timeout; Out and
    // the status stay available afterwards.
    EXPECT_FALSE(shell.ReadUntil([](const std::string&) { return false; }, std::chrono::seconds(10)));
    EXPECT_EQ(shell.Out(), "done\n");
    EXPECT_EQ(shell.Wait(), 0);
}

}  // namespace
