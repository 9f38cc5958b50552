/*
 * Checks encoding against fixed pairs, a round trip of the 256 byte values, and the refusal of
 * text that the encoder would not produce itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/Base64.h"

namespace vellora {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    // Lengths 0 to 6 cover the three possible endings: no padding, one = and two.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain)) << encoded;
    }
}

TEST(Base64, EveryByteValueRoundTripsThroughTheWholeAlphabet) {
    std::vector<std::uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    std::string text = Base64::Encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64, DecodingRejectsAnythingButTheCanonicalForm) {
    // Zh== differs from Zg== only in bits that a single byte leaves unused, so accepting it would
    // give one value two spellings.
    for (const char* text : {"Zg", "Zg=", "Zm9", "Z===", "====", "Zg==Zg==", "Zm=v", "Zh==", "Zm9=", "Zm9v\n",
                             " Zm9v", "Zm9v YmFy", "Zm-v", "Zm_v", "Zm9\xc3\xa9"}) {
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace vellora
