#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vellora {

// A script line that cannot be run: an unknown command, bad arguments, a path that names no node.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the words of one script line. A word is a run of characters up to a space or tab, or a text in double
// quotes in which \" and \\ stand for " and \ (for node names that hold spaces).
class ScriptLine {
public:
    explicit ScriptLine(std::string_view text);

    // True for a blank line or a comment (first non-blank character '#').
    bool Skipped() const;
    // The next word; throws ScriptError naming `what` when there is none.
    std::string Word(const std::string& what);
    // Everything after the separator that follows the last word read, as it stands (may be empty).
    std::string Rest();
    // Throws ScriptError when anything but blanks is left.
    void End();

    std::int64_t Count(const std::string& what);
    // A finite, non-negative number of seconds.
    double Seconds(const std::string& what);
    // The same, written with a leading '+' ("+3600").
    double SecondsAhead(const std::string& what);
    // A finite number of canvas units, of either sign.
    float Distance(const std::string& what);

private:
    void SkipBlanks();
    static double ParseSeconds(std::string_view word, const std::string& what, const std::string& shown);

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace vellora
