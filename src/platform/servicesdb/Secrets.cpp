/*
 * Draws random values from OpenSSL's generator and turns secrets into one-way text forms. The
 * random functions share one byte source that throws rather than return weak data. Password
 * hashing writes its scheme, iteration count and salt into the stored text, and verification reads
 * them back to repeat the same derivation, so hashes made with different iteration counts can live
 * side by side.
 */
#include "platform/servicesdb/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {
constexpr std::size_t SaltBytes = 16;
constexpr std::size_t HashBytes = 32;
constexpr const char* Scheme = "pbkdf2-sha256";

std::vector<unsigned char> RandomBytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("no secure random bytes available");
    }
    return bytes;
}

std::string ToHex(const unsigned char* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0f]);
    }
    return text;
}

// Reads two characters at a time and accepts either letter case. Odd lengths and non-hex
// characters return false, in which case `bytes` may hold a partial result. Empty text succeeds
// with no bytes.
bool FromHex(const std::string& text, std::vector<unsigned char>& bytes) {
    if (text.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // A pair such as "4g" parses without error but stops after the "4", so the end position
        // has to be checked too.
        if (error != std::errc() || end != text.data() + i + 2) return false;
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

// Both hashing and verification go through here, so a change to the digest or the output length
// would make existing stored hashes fail to match.
std::vector<unsigned char> Derive(const std::string& password, const std::vector<unsigned char>& salt, int iterations) {
    std::vector<unsigned char> hash(HashBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(hash.size()),
                          hash.data()) != 1) {
        throw std::runtime_error("password hashing failed");
    }
    return hash;
}
}  // namespace

std::string Secrets::RandomHex(std::size_t bytes) {
    auto random = RandomBytes(bytes);
    return ToHex(random.data(), random.size());
}

// Each accepted byte gives one digit: 137 becomes '7', while 253 is dropped. When rejections leave
// the text short, another batch of `count` bytes is drawn and its surplus is discarded.
std::string Secrets::RandomDigits(std::size_t count) {
    std::string digits;
    while (digits.size() < count) {
        // 250 is the largest multiple of 10 not above 256: rejecting the rest keeps every digit equally likely.
        for (unsigned char byte : RandomBytes(count)) {
            if (byte < 250 && digits.size() < count) digits.push_back(static_cast<char>('0' + byte % 10));
        }
    }
    return digits;
}

// Folds eight random bytes into a 64-bit number and maps it to 1,000,000,000,000,000 through
// 9,999,999,999,999,999. The full 64-bit range is about 2,049 times `span`, so the bias from the
// remainder is slight.
std::int64_t Secrets::RandomId() {
    constexpr std::uint64_t low = 1'000'000'000'000'000ULL;
    constexpr std::uint64_t span = 9'000'000'000'000'000ULL;
    auto bytes = RandomBytes(8);
    std::uint64_t value = 0;
    for (unsigned char byte : bytes) value = (value << 8) | byte;
    return static_cast<std::int64_t>(low + value % span);
}

// Unsalted and deterministic, so the same secret gives the same digest and can be looked up by it.
std::string Secrets::Digest(const std::string& secret) {
    unsigned char hash[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), hash);
    return ToHex(hash, sizeof hash);
}

std::string Secrets::HashPassword(const std::string& password, int iterations) {
    if (iterations < 1) throw std::invalid_argument("password hash iterations must be positive");
    auto salt = RandomBytes(SaltBytes);
    auto hash = Derive(password, salt, iterations);
    return std::string(Scheme) + "$" + std::to_string(iterations) + "$" + ToHex(salt.data(), salt.size()) + "$" +
           ToHex(hash.data(), hash.size());
}

bool Secrets::VerifyPassword(const std::string& password, const std::string& stored) {
    // Each search runs only if the one before it succeeded, so testing `third` alone covers a
    // missing separator at any position.
    auto first = stored.find('$');
    auto second = first == std::string::npos ? first : stored.find('$', first + 1);
    auto third = second == std::string::npos ? second : stored.find('$', second + 1);
    if (third == std::string::npos || stored.substr(0, first) != Scheme) return false;
    int iterations = 0;
    auto iterationText = stored.substr(first + 1, second - first - 1);
    auto [end, error] = std::from_chars(iterationText.data(), iterationText.data() + iterationText.size(), iterations);
    // The whole field must be a positive number: "600000x" stops early and "0" is below the
    // minimum, and both are refused before any derivation runs.
    if (error != std::errc() || end != iterationText.data() + iterationText.size() || iterations < 1) return false;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> expected;
    // The length check also protects the comparison below, which reads exactly HashBytes from both
    // buffers.
    if (!FromHex(stored.substr(second + 1, third - second - 1), salt) || !FromHex(stored.substr(third + 1), expected) ||
        expected.size() != HashBytes) {
        return false;
    }
    auto actual = Derive(password, salt, iterations);
    return CRYPTO_memcmp(actual.data(), expected.data(), HashBytes) == 0;
}

}  // namespace platform
