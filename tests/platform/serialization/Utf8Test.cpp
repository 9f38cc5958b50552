/*
 * Feeds a table of byte strings to Utf8::Repaired and compares the results byte for byte.
 * Well-formed text, including an embedded zero byte, must come back unchanged, while a byte
 * outside a valid sequence is replaced on its own.
 */
#include "platform/serialization/Utf8.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Utf8Test, KeepsWellFormedTextAndReplacesEachStrayByte) {
    struct Case {
        std::string input;
        std::string expected;
    };
    // U+FFFD encoded as UTF-8. One stands for one bad byte, so the two bytes E2 82 become six.
    const std::string replacement = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"plain", "plain"},
        {"Zo\xC3\xAB \xE6\x9D\x8E \xF0\x9F\x8E\x89", "Zo\xC3\xAB \xE6\x9D\x8E \xF0\x9F\x8E\x89"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"a\xFF" "b", "a" + replacement + "b"},
        {"\xC0\xAF", replacement + replacement},                    // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement},  // a surrogate
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},  // above U+10FFFF
        {"\xE2\x82", replacement + replacement},                    // cut short
        {"\x80" "x", replacement + "x"},                            // a lone continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::Repaired(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace platform
