#pragma once
#include <filesystem>
#include <vector>

namespace engine {

// The font files texts are drawn with: the interface face and the face that draws the glyphs it lacks, each in a
// regular and a bold weight. An empty path is a face that is not there.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
    std::filesystem::path fallbackRegular;
    std::filesystem::path fallbackBold;

    // Inter for the interface with DejaVu Sans as its fallback, looked up by their usual places below `folders`
    // (no font service needed). Without Inter, DejaVu Sans draws everything; that is logged, as is a missing
    // DejaVu Sans.
    static FontFiles Find(const std::vector<std::filesystem::path>& folders = SystemFolders());
    // The system's and the user's font folders.
    static std::vector<std::filesystem::path> SystemFolders();

    // A fallback face other than the primary one is there.
    bool HasFallback() const { return !fallbackRegular.empty() && fallbackRegular != regular; }
};

}  // namespace engine
