/*
 * Checks password hashing, digests and random values by their visible results. A stored hash is
 * one string of scheme, iteration count, salt and digest separated by dollar signs, and
 * VerifyPassword needs nothing but that string and the password.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/servicesdb/Secrets.h"

namespace platform {
namespace {

TEST(SecretsTest, PasswordHashesAreSaltedAndVerify) {
    // The second argument is the iteration count, which the stored string carries.
    auto first = Secrets::HashPassword("hunter22", 1000);
    auto second = Secrets::HashPassword("hunter22", 1000);
    // Equal passwords give different strings because the salts differ.
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind("pbkdf2-sha256$1000$", 0), 0u);
    EXPECT_EQ(first.find("hunter22"), std::string::npos);
    EXPECT_TRUE(Secrets::VerifyPassword("hunter22", first));
    EXPECT_TRUE(Secrets::VerifyPassword("hunter22", second));
    EXPECT_FALSE(Secrets::VerifyPassword("hunter23", first));
    EXPECT_FALSE(Secrets::VerifyPassword("", first));
    EXPECT_EQ(Secrets::HashPassword("x").rfind("pbkdf2-sha256$600000$", 0), 0u);
}

TEST(SecretsTest, VerificationMatchesThePublishedPbkdf2Vector) {
    // RFC 7914, section 11: PBKDF2-HMAC-SHA256, P = "passwd", S = "salt", c = 1 (first 32 bytes).
    const std::string stored =
        "pbkdf2-sha256$1$73616c74$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc";
    EXPECT_TRUE(Secrets::VerifyPassword("passwd", stored));
    EXPECT_FALSE(Secrets::VerifyPassword("passwe", stored));
}

TEST(SecretsTest, MalformedStoredHashesNeverMatch) {
    // The last entry holds 55ac, the correct first two bytes of the digest, so a comparison
    // limited to the stored length would accept it.
    for (const std::string stored :
         {"", "plain", "pbkdf2-sha256$1$73616c74", "md5$1$73616c74$55ac",
          "pbkdf2-sha256$0$73616c74$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc",
          "pbkdf2-sha256$1$zz$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc",
          "pbkdf2-sha256$1$73616c74$55ac"}) {
        EXPECT_FALSE(Secrets::VerifyPassword("passwd", stored)) << stored;
    }
}

TEST(SecretsTest, DigestsAndRandomValues) {
    EXPECT_EQ(Secrets::Digest("abc"), "ba7636373b41d9e2f21ad155e806639ad2ece9a3b7841b1c721466f4d865d212");
    auto digits = Secrets::RandomDigits(8);
    EXPECT_EQ(digits.size(), 8u);
    EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }));
    // The argument counts bytes, and a byte takes two hex digits: 32 gives 64 characters.
    EXPECT_EQ(Secrets::RandomHex(32).size(), 64u);
    EXPECT_NE(Secrets::RandomHex(32), Secrets::RandomHex(32));
    for (int i = 0; i < 100; ++i) EXPECT_EQ(std::to_string(Secrets::RandomId()).size(), 16u);
}

}  // namespace
}  // namespace platform
