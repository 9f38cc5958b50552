#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "account/onboarding/GenId.h"

namespace vellora {

// The bios of the onboarding genres that have them (GameCharacters to Jobs), with the hashtags of each bio.
class Bio_Container {
public:
    using GenreType = GenId;
    static constexpr const char* DataFile = "account/Bio_Container.json";

    struct Bios {
        GenreType Genre = GenreType::GameCharacters;
        std::vector<std::string> Bio;
        // Entry k: the hashtags of bio k as one text.
        std::vector<std::string> Hastages;
    };

    // Indexed by genre id: one entry for each of the first 15 genres.
    std::vector<Bios> BioList;

    // Reads `file` (DataFile::Load). Throws DataError naming the file and the entry when it does not hold one
    // entry per genre with bios in genre order, a bio is empty, or an entry's hashtag texts are not parallel to
    // its bios.
    static Bio_Container Load(const std::filesystem::path& file);
};

}  // namespace vellora
