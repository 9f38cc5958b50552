/*
 * Covers a wrapper that pairs an item with a flag saying it is null. The flag is set by wrapping a
 * null item or by passing true, and a set flag settles equality and the hash whatever the item is;
 * the text depends on the item alone. The default value is the odd one out: it holds no item, yet
 * its flag is clear.
 */
#include <climits>
#include <memory>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "core/util/NullObject.h"

namespace {

using vellora::NullObject;
using Text = std::shared_ptr<std::string>;
using Wrapped = NullObject<Text>;

TEST(NullObjectTest, NullFlagFollowsTheConstructor) {
    auto item = std::make_shared<std::string>("item");
    EXPECT_TRUE(Wrapped(nullptr).IsNull()) << "an absent item sets the flag";
    EXPECT_FALSE(Wrapped(item).IsNull());
    EXPECT_TRUE(Wrapped(item, true).IsNull());
    EXPECT_FALSE(Wrapped::Null().IsNull()) << "the default value holds nothing but is not flagged";
    EXPECT_EQ(Wrapped::Null().Item(), nullptr);
    EXPECT_FALSE(NullObject<int>(0).IsNull()) << "a plain value is never absent";

    // Conversion is implicit in both directions, so an item can be passed where a wrapper is
    // expected and the reverse.
    Wrapped converted = item;
    Text back = converted;
    EXPECT_EQ(back, item);
}

TEST(NullObjectTest, TextIsTheItemsOrNull) {
    auto item = std::make_shared<std::string>("item");
    EXPECT_EQ(Wrapped(item).ToString(), "item");
    EXPECT_EQ(Wrapped(item, true).ToString(), "item") << "the text follows the item, not the flag";
    EXPECT_EQ(Wrapped(nullptr).ToString(), "NULL");
    EXPECT_EQ(Wrapped::Null().ToString(), "NULL");
    EXPECT_EQ(NullObject<int>(42).ToString(), "42");
    EXPECT_EQ(NullObject<std::string>("plain").ToString(), "plain");
}

TEST(NullObjectTest, Equality) {
    auto a = std::make_shared<std::string>("same");
    auto b = std::make_shared<std::string>("same");  // equal text, another object
    struct Case {
        const char* what;
        Wrapped left;
        Wrapped right;
        bool equal;
    };
    // Two flagged wrappers are equal whatever they hold, and a flagged one never equals one that
    // is not. With both flags clear the items' own == decides, which for shared_ptr compares the
    // pointers, so a and b differ despite their equal text.
    const Case table[] = {
        {"both flagged", Wrapped(nullptr), Wrapped(a, true), true},
        {"flagged and not", Wrapped(nullptr), Wrapped(a), false},
        {"not and flagged", Wrapped(a), Wrapped(nullptr), false},
        {"same item", Wrapped(a), Wrapped(a), true},
        {"items differ by their own equality", Wrapped(a), Wrapped(b), false},
        {"two defaults", Wrapped::Null(), Wrapped::Null(), true},
        {"default and flagged", Wrapped::Null(), Wrapped(nullptr), false},
        {"default and an item", Wrapped::Null(), Wrapped(a), false},
    };
    for (const auto& c : table) EXPECT_EQ(c.left == c.right, c.equal) << c.what;

    EXPECT_EQ(NullObject<int>(7), NullObject<int>(7));
    EXPECT_NE(NullObject<int>(7), NullObject<int>(8));
}

TEST(NullObjectTest, EqualityWithSomethingThatIsNotAWrapper) {
    auto a = std::make_shared<std::string>("a");
    EXPECT_TRUE(Wrapped(nullptr) == nullptr);
    EXPECT_TRUE(Wrapped(a, true) == nullptr);
    EXPECT_FALSE(Wrapped(a) == nullptr);
    EXPECT_FALSE(Wrapped::Null() == nullptr) << "nothing equals only a flagged wrapper";
    EXPECT_TRUE(Wrapped(nullptr) == Text());
    EXPECT_FALSE(Wrapped(a) == a) << "a bare item is not a wrapper";
    EXPECT_FALSE(NullObject<int>(3) == 3);
}

TEST(NullObjectTest, HashIsZeroWhenFlaggedElseTheItemsPlusOneWhenNotNegative) {
    struct Case {
        NullObject<int> value;
        int hash;
    };
    // 0 is kept for flagged wrappers, so hashes from 0 up move by one: 0 gives 1 and 5 gives 6.
    // INT_MAX + 1 has to wrap to INT_MIN, which plain signed addition does not guarantee.
    const Case table[] = {
        {NullObject<int>(5), 6},
        {NullObject<int>(0), 1},
        {NullObject<int>(-7), -7},
        {NullObject<int>(5, true), 0},
        {NullObject<int>(INT_MAX), INT_MIN},
    };
    for (const auto& c : table) EXPECT_EQ(c.value.GetHashCode(), c.hash) << c.value.ToString();

    EXPECT_EQ(Wrapped::Null().GetHashCode(), 1) << "an absent item hashes as 0";
    EXPECT_EQ(Wrapped(nullptr).GetHashCode(), 0);

    auto a = std::make_shared<std::string>("a");
    // The two wrappers of a are one entry and the two flagged ones another, which works only
    // because equal wrappers also hash alike.
    std::unordered_set<Wrapped> set{Wrapped(a), Wrapped(a), Wrapped(nullptr), Wrapped(Text(), true)};
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
