#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "engine/Object.h"
#include "posting/comments/DressQuality.h"

namespace vellora {

// The fan-comment table of posts: fan names, comment groups by dress quality, and verified commenters; and the
// pickers that turn it into a post's four comment lines (rich text: bold name, the verified badge for a
// verified commenter, the words; StringUtility::BuildGlintString). Every draw comes from the shared random
// source. A picker asked for more distinct entries than the table holds throws std::out_of_range; the loaded
// table always holds enough for a male or female player.
class VLCommentsPlayerData : public engine::Object {
public:
    using DressQuality = vellora::DressQuality;
    using Gender = VLPlayerData::Gender;

    static constexpr const char* DataFile = "comments/VLCommentsPlayerData.json";
    static constexpr int CommentsPerPost = 4;

    struct CommentStruct {
        bool female = false;  // fits a female player
        bool male = false;    // fits a male player
        std::string comment;
    };
    struct GameComments {
        DressQuality dressQuality = DressQuality::Worst;
        std::vector<CommentStruct> comments;
        bool sarcasmMode = false;  // a group like any other of its quality: it narrows nothing
    };
    struct VerifiedComments {
        std::string username;  // unique in the table
        std::vector<CommentStruct> comments;
    };

    // When set, the groups are chosen by forcedDressQuality instead of the quality asked for.
    bool forceDressQuality = false;
    DressQuality forcedDressQuality = DressQuality::Best;
    std::vector<std::string> username;  // fan names of unverified comments
    std::vector<GameComments> gameComments;
    std::vector<VerifiedComments> verifiedComments;

    // The four comment lines of a dress-up post of `dressQuality`, shuffled: `verifiedCount` (0 to 4) from the
    // verified commenters, the rest from the groups of that quality. Without names (includeUsername false) the
    // unverified lines are the comment texts alone. The story's situation plays no part in the choice.
    std::vector<std::string> GetComments(DressQuality dressQuality, Gender gender, int verifiedCount,
                                         bool includeUsername) const;
    // `count` lines of distinct verified commenters, each with one of its comments that fits `gender`
    // (commenters with none are passed over).
    std::vector<std::string> GetVerifiedComments(int count, Gender gender) const;
    // `count` unverified lines: distinct fan names with distinct comments fitting `gender`, from a pool of up
    // to `count` comments of every group of the quality (or the forced one).
    std::vector<std::string> GetComments(int count, Gender gender, DressQuality dressQuality,
                                         bool includeUsername) const;
    // Up to `count` random comments of `comments` that fit `gender`; none for a count of 0 or less.
    static std::vector<std::string> GetCommentsList(Gender gender, const std::vector<CommentStruct>& comments,
                                                    int count);

    // The four comment lines of a meme, travel or food post over the post's own texts (at least four), shuffled:
    // 4 - verifiedCount distinct fan names and verifiedCount distinct verified commenters, each line with its
    // own text.
    std::array<std::string, CommentsPerPost> GetComments(const std::vector<std::string>& texts,
                                                         int verifiedCount) const;

    // Reads the table from `file` (DataFile::Load) and checks it holds what the pickers draw: at least four fan
    // names; for each quality and gender at least four fitting comments; at least four verified commenters with
    // a comment fitting each gender, no name twice. Throws DataError naming the file and the entry at fault.
    static VLCommentsPlayerData Load(const std::filesystem::path& file);
};

}  // namespace vellora
