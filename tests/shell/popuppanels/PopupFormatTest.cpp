/*
 * Checks PopupFormat with a table of formats: the count of values needed, the filled text, and no
 * count for malformed braces.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/popuppanels/PopupFormat.h"

namespace vellora {
namespace {

TEST(PopupFormatTest, CountsFillsAndRefusesMalformedFormats) {
    struct Case {
        std::string format;
        std::optional<std::size_t> needed;
        std::string filled;  // with the values "a", "b", "c"
    };
    // The count is the highest index plus one, so {2}{2} needs 3 values though it uses one.
    // Doubled braces stand for literal ones.
    const std::vector<Case> cases = {
        {"plain", 0, "plain"},
        {"{0} and {1}", 2, "a and b"},
        {"{2}{2}", 3, "cc"},
        {"{{0}} {0}", 1, "{0} a"},
        {"{0", std::nullopt, ""},
        {"a } b", std::nullopt, ""},
        {"{x}", std::nullopt, ""},
        {"{}", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PopupFormat::Needed(c.format), c.needed) << c.format;
        // Malformed formats are never passed to Fill.
        if (c.needed) {
            EXPECT_EQ(PopupFormat::Fill(c.format, {"a", "b", "c"}), c.filled) << c.format;
        }
    }
    EXPECT_EQ(PopupFormat::LineBreaks("one\\ntwo\\n\\nthree"), "one\ntwo\n\nthree");
}

}  // namespace
}  // namespace vellora
