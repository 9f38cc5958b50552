#pragma once
#include <string_view>

namespace vellora {

// The mail-address test of the sign-in forms. A plain address is a local part (dot-separated atoms, or a quoted
// text), one "@" and a domain (dot-separated atoms, or a bracketed literal), with nothing around it: a
// display-name form ("Ann <ann@example.com>"), blanks at either end, empty atoms and a missing part all fail.
class EmailAddress {
public:
    static bool IsPlainAddress(std::string_view text);

private:
    // Each reads one part from the front of `rest` and drops it; false when none is there.
    static bool ReadDotAtom(std::string_view& rest);
    static bool ReadQuoted(std::string_view& rest);
    static bool ReadDomainLiteral(std::string_view& rest);
    static bool IsAtomCharacter(char c);
};

}  // namespace vellora
