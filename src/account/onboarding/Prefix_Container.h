#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace vellora {

// The words a generated username may start its prefix part with.
class Prefix_Container {
public:
    static constexpr const char* DataFile = "account/Prefix_Container.json";

    std::vector<std::string> Adjective;
    std::vector<std::string> Colors;
    std::vector<std::string> Nationalities;

    // Reads `file` (DataFile::Load); throws DataError naming the file and the entry at fault (an empty word).
    static Prefix_Container Load(const std::filesystem::path& file);
};

}  // namespace vellora
