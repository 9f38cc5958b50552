#include "posting/records/CreateUserCommentArray.h"

#include <optional>
#include <string_view>

#include "engine/Log.h"

namespace vellora {

namespace {

constexpr std::string_view BoldOpen = "<b>";
constexpr std::string_view BoldClose = "</b>";
// The badge and two of the three spaces a verified line carries, so that every comment text starts with one.
constexpr std::string_view Badge = "<sprite=0>  ";

struct CommentLine {
    std::string_view by;
    bool verified = false;
    std::string_view text;
};

std::string_view UpToLineBreak(std::string_view text) { return text.substr(0, text.find('\n')); }

// The first match of "<b>(.*?)</b>(<sprite=0>  |)(.*)" in `line`, where "." is any character but a line break:
// the name runs to the first "</b>" after its "<b>" and may not cross a line break.
std::optional<CommentLine> Match(std::string_view line) {
    for (auto open = line.find(BoldOpen); open != std::string_view::npos; open = line.find(BoldOpen, open + 1)) {
        const auto nameStart = open + BoldOpen.size();
        const auto close = line.find(BoldClose, nameStart);
        if (close == std::string_view::npos) return std::nullopt;  // no later "<b>" has a "</b>" after it either
        const auto name = line.substr(nameStart, close - nameStart);
        if (name.find('\n') != std::string_view::npos) continue;
        auto rest = line.substr(close + BoldClose.size());
        const bool verified = rest.starts_with(Badge);
        if (verified) rest.remove_prefix(Badge.size());
        return CommentLine{name, verified, UpToLineBreak(rest)};
    }
    return std::nullopt;
}

}  // namespace

std::vector<UserComment> CreateUserCommentArray(const std::vector<std::string>& lines) {
    std::vector<UserComment> comments;
    comments.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        UserComment comment;
        comment.commentId = static_cast<std::int32_t>(i);
        if (auto match = Match(lines[i])) {
            comment.by = match->by;
            comment.verified = match->verified;
            comment.commentText = match->text;
        } else {
            engine::Log::Warning("Fan comment " + std::to_string(i) + " has no commenter name; it is kept without one");
            comment.commentText = UpToLineBreak(lines[i]);
        }
        comments.push_back(std::move(comment));
    }
    return comments;
}

}  // namespace vellora
