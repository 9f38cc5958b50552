#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vellora {

// The description formats of the popups: "{0}", "{1}" … stand for the values given, "{{" and "}}" for the
// braces themselves, and the two characters backslash-n for a line break.
class PopupFormat {
public:
    // How many values `format` needs (one more than its largest placeholder); none when it is malformed (a
    // brace left open or alone, a placeholder that is no number).
    static std::optional<std::size_t> Needed(const std::string& format);
    // `format` filled with `values`, which must be at least Needed(format) many.
    static std::string Fill(const std::string& format, const std::vector<std::string>& values);
    // Every backslash-n replaced by a line break.
    static std::string LineBreaks(std::string text);
};

}  // namespace vellora
