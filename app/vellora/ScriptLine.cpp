/*
 * Takes a script line apart by moving one cursor, at_, forward through it. Word reads the next
 * argument, the number readers call Word and check the whole of what it returns, and Rest or End
 * finishes the line. Calls must follow the order of the arguments, as nothing moves back. The text
 * is viewed, not copied, so it must outlive the object.
 */
#include "ScriptLine.h"

#include <charconv>
#include <cmath>

namespace vellora {

namespace {
bool Blank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

ScriptLine::ScriptLine(std::string_view text) : text_(text) {
    // getline leaves the '\r' of a CRLF line ending in place, where it would become part of the
    // last word or text.
    if (!text_.empty() && text_.back() == '\r') text_.remove_suffix(1);
}

bool ScriptLine::Skipped() const {
    std::size_t first = text_.find_first_not_of(" \t");
    return first == std::string_view::npos || text_[first] == '#';
}

void ScriptLine::SkipBlanks() {
    while (at_ < text_.size() && Blank(text_[at_])) ++at_;
}

std::string ScriptLine::Word(const std::string& what) {
    SkipBlanks();
    if (at_ >= text_.size()) throw ScriptError("missing " + what);
    std::string word;
    // A quote has meaning only at the start of a word; in a"b it is an ordinary character.
    if (text_[at_] != '"') {
        while (at_ < text_.size() && !Blank(text_[at_])) word += text_[at_++];
        return word;
    }
    ++at_;
    while (at_ < text_.size() && text_[at_] != '"') {
        // A backslash is dropped only before a quote or another backslash; before other characters
        // it stays in the word.
        if (text_[at_] == '\\' && at_ + 1 < text_.size() && (text_[at_ + 1] == '"' || text_[at_ + 1] == '\\')) ++at_;
        word += text_[at_++];
    }
    if (at_ >= text_.size()) throw ScriptError("unterminated quote in " + what);
    ++at_;
    if (at_ < text_.size() && !Blank(text_[at_])) throw ScriptError("no space after the quoted " + what);
    return word;
}

std::string ScriptLine::Rest() {
    // Word stops on the separator, and just that one blank is dropped: after "type Name", two
    // spaces and "hi" give " hi".
    if (at_ < text_.size() && Blank(text_[at_])) ++at_;
    std::string rest(text_.substr(at_));
    at_ = text_.size();
    return rest;
}

void ScriptLine::End() {
    SkipBlanks();
    if (at_ < text_.size()) throw ScriptError("unexpected \"" + std::string(text_.substr(at_)) + "\"");
}

std::int64_t ScriptLine::Count(const std::string& what) {
    std::string word = Word(what);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character that does not fit, so comparing `end` is what
    // refuses "12x".
    if (error != std::errc{} || end != word.data() + word.size() || value < 0) {
        throw ScriptError(what + " must be a whole number of 0 or more, not \"" + word + "\"");
    }
    return value;
}

double ScriptLine::Seconds(const std::string& what) {
    std::string word = Word(what);
    return ParseSeconds(word, what, word);
}

double ScriptLine::SecondsAhead(const std::string& what) {
    std::string word = Word(what);
    if (!word.starts_with('+')) throw ScriptError(what + " must be written +SECONDS, not \"" + word + "\"");
    // from_chars does not accept a leading '+', so it is cut off; the message still shows the word
    // as written.
    return ParseSeconds(std::string_view(word).substr(1), what, word);
}

float ScriptLine::Distance(const std::string& what) {
    std::string word = Word(what);
    float value = 0.0f;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars reads "inf" and "nan" as valid numbers, so they have to be refused separately.
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) {
        throw ScriptError(what + " must be a number of canvas units, not \"" + word + "\"");
    }
    return value;
}

double ScriptLine::ParseSeconds(std::string_view word, const std::string& what, const std::string& shown) {
    double value = 0.0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value) ||
        value < 0.0) {
        throw ScriptError(what + " must be a number of seconds of 0 or more, not \"" + shown + "\"");
    }
    return value;
}

}  // namespace vellora
