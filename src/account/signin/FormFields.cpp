/*
 * Checks form input locally, with size limits counted in bytes and the password minimum in
 * characters.
 */
#include "account/signin/FormFields.h"

#include <algorithm>
#include <cctype>

#include "account/gate/AuthenticationHelper.h"

namespace vellora {

bool FormFields::IsBlank(const std::string& text) {
    // Empty text is blank too, as all_of is true for an empty range. The unsigned char parameter
    // matters: isspace is undefined for negative values, which UTF-8 bytes can be as plain char.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool FormFields::IsEmailAcceptable(const std::string& email) {
    return email.size() <= MaxEmailBytes && AuthenticationHelper::IsEmailValid(email);
}

bool FormFields::IsPasswordAcceptable(const std::string& password) {
    // Four characters are refused and five pass: "ééé1" takes 7 bytes but counts as 4 characters,
    // so it is too short.
    return password.size() <= MaxPasswordBytes && Characters(password) > ShortPasswordCharacters;
}

std::size_t FormFields::Characters(const std::string& text) {
    // UTF-8 continuation bytes have 10 as their top bits. In "é" (C3 A9), C3 masks to C0 and is
    // counted, A9 masks to 80 and is not.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace vellora
