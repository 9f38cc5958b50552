#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Randomness and digests for the secrets the services keep: ids, session tokens, reset codes, passwords.
// Passwords are stored only as salted PBKDF2-HMAC-SHA256 hashes; tokens and codes only as SHA-256 digests.
class Secrets {
public:
    static constexpr int DefaultPasswordIterations = 600'000;

    // `bytes` random bytes from the system's secure source, as lower-case hex.
    static std::string RandomHex(std::size_t bytes);
    // `count` random decimal digits.
    static std::string RandomDigits(std::size_t count);
    // A random 16-digit positive id.
    static std::int64_t RandomId();

    // SHA-256 of `secret`, lower-case hex: what is stored in place of a token or a code.
    static std::string Digest(const std::string& secret);

    // "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" with a fresh 16-byte salt.
    static std::string HashPassword(const std::string& password, int iterations = DefaultPasswordIterations);
    // Compares in constant time; a malformed stored text never matches.
    static bool VerifyPassword(const std::string& password, const std::string& stored);
};

}  // namespace platform
