#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "account/onboarding/GenId.h"

namespace vellora {

// The username words of every onboarding genre, with the hashtags of each word.
class UsernamesContainer {
public:
    using GenreType = GenId;
    static constexpr const char* DataFile = "account/UsernamesContainer.json";

    struct GenersItem {
        GenreType Genre = GenreType::GameCharacters;
        std::vector<std::string> Username;
        // Entry k: the hashtags of word k, separated by commas.
        std::vector<std::string> Hastages;
    };

    // Indexed by genre id: one entry for each of the 18 genres.
    std::vector<GenersItem> GenreList;

    // Reads `file` (DataFile::Load). Throws DataError naming the file and the entry when it does not hold one
    // entry per genre in genre order, a word is empty, or an entry's hashtag texts are not parallel to its words.
    static UsernamesContainer Load(const std::filesystem::path& file);
};

}  // namespace vellora
