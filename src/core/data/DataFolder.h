#pragma once
#include <filesystem>
#include <string>

namespace vellora {

// Finds the game's data/ folder (catalogues, tables, texts and art) for the game and the tools.
class DataFolder {
public:
    // Where to look, in this order: a folder asked for by name (the command line), the folder the
    // environment names (VELLORA_ASSETS), a data/ folder beside the executable or one folder above it, and
    // data/ in the source tree the program was built from. Empty members are skipped.
    struct Places {
        std::filesystem::path asked;
        std::filesystem::path environment;
        std::filesystem::path executable;
        std::filesystem::path source;
    };

    // The data folder of this program: `asked` when not empty, else the places of this run.
    static std::filesystem::path Find(const std::filesystem::path& asked = {});
    // The first folder of `places`. A folder asked for by name or by the environment that does not exist is
    // a fault, not a reason to look elsewhere. Throws DataError when nothing is found.
    static std::filesystem::path Find(const Places& places);
};

}  // namespace vellora
