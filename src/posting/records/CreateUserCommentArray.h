#pragma once
#include <string>
#include <vector>

#include "posting/records/UserComment.h"

namespace vellora {

// The fan comments of a post from the comment pickers' rich-text lines ("<b>name</b>", the verified badge
// "<sprite=0>" and three spaces or a single space, then the words): one record per line, in line order, with
// `commentId` the line's position. `by` is the bold name, `verified` tells whether the badge follows it, and
// `commentText` is the rest of the line up to its first line break, colour tags and spaces kept (it starts
// with one space whether or not the badge is there). A line without a bold name keeps its place: no name, not
// verified, the line up to its first line break as the text.
std::vector<UserComment> CreateUserCommentArray(const std::vector<std::string>& lines);

}  // namespace vellora
