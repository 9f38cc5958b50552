#pragma once
#include <cstddef>
#include <string>

namespace vellora {

// The local checks the account forms make before they ask the backend.
class FormFields {
public:
    // The longest e-mail address and password the backend takes, in bytes; longer input is refused locally,
    // as invalid, rather than sent.
    static constexpr std::size_t MaxEmailBytes = 254;
    static constexpr std::size_t MaxPasswordBytes = 1024;
    // A password is long enough with more than this many characters.
    static constexpr std::size_t ShortPasswordCharacters = 4;

    // Empty, or (the sign-up and reset forms' reading) nothing but white space.
    static bool IsBlank(const std::string& text);
    // A valid address the backend can take.
    static bool IsEmailAcceptable(const std::string& email);
    // Long enough and not too long for the backend.
    static bool IsPasswordAcceptable(const std::string& password);
    // The characters of a UTF-8 text (bytes that do not start a character are not counted).
    static std::size_t Characters(const std::string& text);
};

}  // namespace vellora
