/*
 * Builds the comment lines shown under a post by drawing names and texts at random, and reads the
 * table behind them from a data file. Load parses the table and has CheckEnough count it, so that
 * the draws made later for a post do not run short. The pickers share one pattern: gather the
 * entries that fit, draw distinct positions over them with Positions, and join the name and the
 * text found at those positions. The two pickers for a whole post put fan and verified lines
 * together in a fixed order and shuffle them last.
 */
#include "posting/comments/VLCommentsPlayerData.h"

#include <set>
#include <stdexcept>
#include <string>

#include "core/data/DataFile.h"
#include "core/util/ChooseRandom.h"
#include "core/util/IListExtensions.h"
#include "core/util/RandomNumbersGenerator.h"
#include "core/util/StringUtility.h"

namespace vellora {

namespace {

constexpr VLPlayerData::Gender Genders[] = {VLPlayerData::Gender::Male, VLPlayerData::Gender::Female};

// An entry may fit both genders, one or neither. A gender outside the two handled values matches
// no entry, so the pickers then find no candidates.
bool Fits(const VLCommentsPlayerData::CommentStruct& entry, VLPlayerData::Gender gender) {
    switch (gender) {
        case VLPlayerData::Gender::Female: return entry.female;
        case VLPlayerData::Gender::Male: return entry.male;
    }
    return false;
}

std::size_t CountFitting(const std::vector<VLCommentsPlayerData::CommentStruct>& comments,
                         VLPlayerData::Gender gender) {
    std::size_t count = 0;
    for (const auto& entry : comments) count += Fits(entry, gender) ? 1 : 0;
    return count;
}

// Does no range check, so a position must come from a Positions call made with the size of this
// same list.
template <class T>
const T& At(const std::vector<T>& list, int position) {
    return list[static_cast<std::size_t>(position)];
}

// `count` distinct positions in [0, size), in random order, from the shared source.
std::vector<int> Positions(int count, std::size_t size) {
    return RandomNumbersGenerator::GenerateRandom(count, 0, static_cast<int>(size), RandomNumbersGenerator::ClockSeed);
}

// The whole-post pickers call this first, because they subtract the count from CommentsPerPost: a
// 5 would otherwise ask for -1 fan lines.
void CheckVerifiedCount(int verifiedCount) {
    if (verifiedCount < 0 || verifiedCount > VLCommentsPlayerData::CommentsPerPost) {
        throw std::out_of_range("verifiedCount " + std::to_string(verifiedCount) + " is not 0 to 4");
    }
}

const char* GenderName(VLPlayerData::Gender gender) {
    return gender == VLPlayerData::Gender::Female ? "female" : "male";
}

VLCommentsPlayerData::CommentStruct ReadComment(DataReader& entry) {
    VLCommentsPlayerData::CommentStruct comment;
    comment.female = entry.Bool("female");
    comment.male = entry.Bool("male");
    comment.comment = entry.String("comment");
    if (comment.comment.empty()) entry.Fail("comment", "is empty");
    return comment;
}

std::vector<VLCommentsPlayerData::CommentStruct> ReadComments(DataReader& owner) {
    return owner.Array("comments", ReadComment, 1);
}

// Every quality can fill a post's unverified lines for either gender, and the verified lines can too.
void CheckEnough(DataReader& root, const VLCommentsPlayerData& table) {
    constexpr auto needed = static_cast<std::size_t>(VLCommentsPlayerData::CommentsPerPost);
    for (VLPlayerData::Gender gender : Genders) {
        for (const auto& quality : DressQualityNames) {
            // Fitting comments are summed over the groups of one quality, since GetComments pools
            // those groups: two groups with 3 and 1 fitting comments reach the 4 a post needs. The
            // pool takes at most `count` from each group, which still leaves at least `count` when
            // the sum reaches it.
            std::size_t fitting = 0;
            for (const auto& group : table.gameComments) {
                if (group.dressQuality == quality.value) fitting += CountFitting(group.comments, gender);
            }
            if (fitting < needed) {
                root.Fail("gameComments", std::to_string(fitting) + " comments of quality " +
                                              std::string(quality.name) + " fit a " + GenderName(gender) +
                                              " player; a post needs " + std::to_string(needed));
            }
        }
        std::size_t commenters = 0;
        // Counts commenters rather than comments, as GetVerifiedComments takes at most one comment
        // from each: a commenter with ten fitting comments still adds 1.
        for (const auto& commenter : table.verifiedComments) commenters += CountFitting(commenter.comments, gender) > 0;
        if (commenters < needed) {
            root.Fail("verifiedComments", std::to_string(commenters) + " verified commenters have a comment for a " +
                                              GenderName(gender) + " player; a post needs " + std::to_string(needed));
        }
    }
}

}  // namespace

std::vector<std::string> VLCommentsPlayerData::GetCommentsList(Gender gender,
                                                               const std::vector<CommentStruct>& comments, int count) {
    if (count <= 0) return {};
    std::vector<std::string> fitting;
    for (const auto& entry : comments) {
        if (Fits(entry, gender)) fitting.push_back(entry.comment);
    }
    return ChooseRandom::ChooseVariables(count, fitting);
}

std::vector<std::string> VLCommentsPlayerData::GetVerifiedComments(int count, Gender gender) const {
    if (count <= 0) return {};
    // Points at the name inside verifiedComments, which this const method leaves unchanged, so the
    // pointer stays valid until the lines are built.
    struct Candidate {
        const std::string* name;
        std::string comment;
    };
    std::vector<Candidate> candidates;
    for (const auto& commenter : verifiedComments) {
        // One comment is drawn per commenter before the commenters themselves are drawn. A
        // commenter with no fitting comment gives an empty list and never becomes a candidate, so
        // the positions below run over usable commenters alone.
        auto picked = GetCommentsList(gender, commenter.comments, 1);
        if (!picked.empty()) candidates.push_back({&commenter.username, std::move(picked.front())});
    }
    std::vector<std::string> lines;
    for (int position : Positions(count, candidates.size())) {
        const Candidate& chosen = At(candidates, position);
        lines.push_back(StringUtility::BuildGlintString(*chosen.name, chosen.comment, true));
    }
    return lines;
}

std::vector<std::string> VLCommentsPlayerData::GetComments(int count, Gender gender, DressQuality dressQuality,
                                                           bool includeUsername) const {
    if (count <= 0) return {};
    const DressQuality chosen = forceDressQuality ? forcedDressQuality : dressQuality;
    std::vector<std::string> pool;
    for (const auto& group : gameComments) {
        if (group.dressQuality != chosen) continue;
        for (auto& text : GetCommentsList(gender, group.comments, count)) pool.push_back(std::move(text));
    }
    // Names are drawn even when includeUsername is false, so the table needs at least `count` fan
    // names in either case.
    const std::vector<int> names = Positions(count, username.size());
    const std::vector<int> texts = Positions(count, pool.size());
    std::vector<std::string> lines;
    // The two draws are independent and equally long, so name j goes with text j. Distinct
    // positions rule out a repeated entry, though two entries with equal text could both appear.
    for (std::size_t j = 0; j < texts.size(); ++j) {
        const std::string& text = At(pool, texts[j]);
        lines.push_back(includeUsername ? StringUtility::BuildGlintString(At(username, names[j]), text, false) : text);
    }
    return lines;
}

std::vector<std::string> VLCommentsPlayerData::GetComments(DressQuality dressQuality, Gender gender, int verifiedCount,
                                                           bool includeUsername) const {
    CheckVerifiedCount(verifiedCount);
    std::vector<std::string> lines = GetVerifiedComments(verifiedCount, gender);
    if (verifiedCount < CommentsPerPost) {
        for (auto& line : GetComments(CommentsPerPost - verifiedCount, gender, dressQuality, includeUsername)) {
            lines.push_back(std::move(line));
        }
    }
    // Without the shuffle the verified lines would always stand on top.
    IListExtensions::Shuffle(lines);
    return lines;
}

std::array<std::string, VLCommentsPlayerData::CommentsPerPost> VLCommentsPlayerData::GetComments(
    const std::vector<std::string>& texts, int verifiedCount) const {
    CheckVerifiedCount(verifiedCount);
    const auto fans = static_cast<std::size_t>(CommentsPerPost - verifiedCount);
    const std::vector<int> verified = Positions(verifiedCount, verifiedComments.size());
    const std::vector<int> names = Positions(static_cast<int>(fans), username.size());
    // Four texts are drawn whatever verifiedCount is, so a list of fewer than four makes this
    // throw.
    const std::vector<int> picks = Positions(CommentsPerPost, texts.size());

    // The fans' lines first, then the verified ones, each with the next drawn text.
    std::array<std::string, CommentsPerPost> lines;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const bool isVerified = line >= fans;
        const std::string& name =
            isVerified ? At(verifiedComments, verified[line - fans]).username : At(username, names[line]);
        lines[line] = StringUtility::BuildGlintString(name, At(texts, picks[line]), isVerified);
    }
    IListExtensions::Shuffle(lines);
    return lines;
}

VLCommentsPlayerData VLCommentsPlayerData::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        VLCommentsPlayerData table;
        table.forceDressQuality = root.Bool("forceDressQuality");
        table.forcedDressQuality = root.EnumByName("forcedDressQuality", DressQualityNames);
        table.username = root.Array(
            "username", [](DataReader& name) { return name.AsString(); }, CommentsPerPost);
        table.gameComments = root.Array("gameComments", [](DataReader& entry) {
            GameComments group;
            group.dressQuality = entry.EnumByName("dressQuality", DressQualityNames);
            group.comments = ReadComments(entry);
            group.sarcasmMode = entry.Bool("sarcasmMode");
            return group;
        });
        // Lives outside the entry callback so that it collects names across the whole array;
        // insert reports false for a name seen before, and the load fails there.
        std::set<std::string> names;
        table.verifiedComments = root.Array("verifiedComments", [&names](DataReader& entry) {
            VerifiedComments commenter;
            commenter.username = entry.String("username");
            if (!names.insert(commenter.username).second) {
                entry.Fail("username", "\"" + commenter.username + "\" is a verified commenter already");
            }
            commenter.comments = ReadComments(entry);
            return commenter;
        });
        CheckEnough(root, table);
        return table;
    });
}

}  // namespace vellora
