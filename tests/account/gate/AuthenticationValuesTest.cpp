/*
 * Checks four static functions used around sign-in by passing them literal texts and comparing the
 * results. There is no fixture, scene or service behind them, so the tests share no state and can
 * run in any order. The address and version cases concentrate on malformed or partial input, and
 * every function is also given an empty text.
 */
#include <string>

#include <gtest/gtest.h>

#include "account/gate/AuthenticationHelper.h"
#include "account/gate/VLSplashScreenManager.h"

namespace {

using vellora::AuthenticationHelper;
using vellora::VLSplashScreenManager;

TEST(EmailAddressTest, OnlyAPlainAddressIsValid) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"ann@example.com", true},
        {"ann.lee+games@mail.example.org", true},
        {"\"ann lee\"@example.com", true},
        {"ann@[192.168.0.1]", true},
        {"ann@localhost", true},
        {"", false},
        {"ann.example.com", false},
        {"Ann Lee <ann@example.com>", false},
        {"<ann@example.com>", false},
        {" ann@example.com", false},
        {"ann@example.com ", false},
        {"ann@", false},
        {"@example.com", false},
        {"ann@@example.com", false},
        {"ann@example..com", false},
        {".ann@example.com", false},
        {"ann.@example.com", false},
        {"ann@exa mple.com", false},
        {"\"ann@example.com", false},
    };
    // The text is streamed because all the cases fail on this same line.
    for (const auto& c : cases) EXPECT_EQ(AuthenticationHelper::IsEmailValid(c.text), c.valid) << c.text;
}

TEST(ClientVersionTest, TheDotsAreLeftOutAndOtherCharactersSkipped) {
    // The digits are read as one number with no padding between the parts, so 2.3 gives 23.
    EXPECT_EQ(VLSplashScreenManager::ClientVersion("1.0.12"), 1012);
    EXPECT_EQ(VLSplashScreenManager::ClientVersion("2.3"), 23);
    EXPECT_EQ(VLSplashScreenManager::ClientVersion("1.0.12-beta"), 1012);
    EXPECT_EQ(VLSplashScreenManager::ClientVersion(""), 0);
}

TEST(GuestNameTest, TheLastFiveCharactersOfTheSocialIdOrTheWholeShortId) {
    // Only the last five characters, a1b2c, are kept. An id of exactly five is used whole.
    EXPECT_EQ(AuthenticationHelper::GuestName("u-000017a1b2c"), "Guest#a1b2c");
    EXPECT_EQ(AuthenticationHelper::GuestName("a1b2c"), "Guest#a1b2c");
    EXPECT_EQ(AuthenticationHelper::GuestName("b2c"), "Guest#b2c");
    EXPECT_EQ(AuthenticationHelper::GuestName(""), "Guest#");
}

TEST(VerifiedValueTest, OnlyAPresentValueOtherThanFalseIsVerified) {
    EXPECT_TRUE(AuthenticationHelper::IsVerifiedValue("true"));
    EXPECT_TRUE(AuthenticationHelper::IsVerifiedValue("1"));
    EXPECT_FALSE(AuthenticationHelper::IsVerifiedValue("false"));
    EXPECT_FALSE(AuthenticationHelper::IsVerifiedValue(""));
}

}  // namespace
