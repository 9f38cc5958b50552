/*
 * Tests an address by eating it from the front: local part, "@", domain. Each reader shortens the
 * shared view only when it succeeds, so the next one starts where the last stopped. The first
 * character of a part picks its reader, and the text passes only if nothing is left.
 */
#include "account/gate/EmailAddress.h"

namespace vellora {

namespace {
constexpr std::string_view AtomSymbols = "!#$%&'*+-/=?^_`{|}~";

bool IsPrintable(char c) { return c > ' ' && c != 0x7f; }
}  // namespace

bool EmailAddress::IsAtomCharacter(char c) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and the comparison
    // below always false.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) return true;  // letters of other scripts, as UTF-8
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return AtomSymbols.find(c) != std::string_view::npos;
}

bool EmailAddress::ReadDotAtom(std::string_view& rest) {
    std::size_t i = 0;
    // True while the current atom has at least one character. "a.b" passes; "a..b" stops at the
    // second dot with this false and fails, as do ".a" and "a.".
    bool atom = false;
    for (; i < rest.size(); ++i) {
        if (IsAtomCharacter(rest[i])) {
            atom = true;
        } else if (rest[i] == '.' && atom) {
            atom = false;
        } else {
            break;
        }
    }
    if (!atom) return false;  // empty, or ending on a dot
    rest.remove_prefix(i);
    return true;
}

bool EmailAddress::ReadQuoted(std::string_view& rest) {
    if (rest.empty() || rest.front() != '"') return false;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            rest.remove_prefix(i + 1);
            return true;
        }
        if (c == '\\') {
            // Skips the character after a backslash, so an escaped quote does not end the text; a
            // backslash at the very end fails.
            if (++i >= rest.size()) return false;
        } else if (!IsPrintable(c) && c != ' ') {
            return false;
        }
    }
    return false;
}

bool EmailAddress::ReadDomainLiteral(std::string_view& rest) {
    if (rest.empty() || rest.front() != '[') return false;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == ']') {
            rest.remove_prefix(i + 1);
            return true;
        }
        if (c == '[' || c == '\\' || !IsPrintable(c)) return false;
    }
    return false;
}

bool EmailAddress::IsPlainAddress(std::string_view text) {
    std::string_view rest = text;
    if (!(rest.starts_with('"') ? ReadQuoted(rest) : ReadDotAtom(rest))) return false;
    if (!rest.starts_with('@')) return false;
    rest.remove_prefix(1);
    if (!(rest.starts_with('[') ? ReadDomainLiteral(rest) : ReadDotAtom(rest))) return false;
    return rest.empty();
}

}  // namespace vellora
