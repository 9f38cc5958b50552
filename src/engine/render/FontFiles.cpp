/*
 * Looks for the font files on disk and settles which file stands in for a missing one.
 * SystemFolders gives the folders in order of preference, FindFile probes them, and Find fills the
 * four paths; the fallback face is looked up first because its paths replace the interface face
 * when that is absent.
 */
#include "engine/render/FontFiles.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {

// Where distributions put a family's files, relative to a font folder.
const char* const InterPlaces[] = {"opentype/inter", "truetype/inter", "inter", "OTF", "TTF", ""};
const char* const DejaVuPlaces[] = {"truetype/dejavu", "dejavu", "TTF", ""};

// The folder is the outermost loop, so a hit in an earlier folder beats a name listed earlier but
// found in a later folder. Returns an empty path when nothing matches.
std::filesystem::path FindFile(const std::vector<std::filesystem::path>& folders, const auto& places,
                               const std::vector<const char*>& names) {
    std::error_code error;
    for (const auto& folder : folders) {
        for (const char* place : places) {
            for (const char* name : names) {
                auto candidate = folder / place / name;
                // The overload taking an error code doesn't throw: a folder that is missing or
                // can't be read just counts as no match.
                if (std::filesystem::is_regular_file(candidate, error)) return candidate;
            }
        }
    }
    return {};
}

std::string Listed(const std::vector<std::filesystem::path>& folders) {
    std::string list;
    for (const auto& folder : folders) list += (list.empty() ? "" : ", ") + folder.string();
    return list;
}

}  // namespace

std::vector<std::filesystem::path> FontFiles::SystemFolders() {
    std::vector<std::filesystem::path> folders;
    // A variable set to an empty string counts as unset. HOME is consulted only when XDG_DATA_HOME
    // gives nothing.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        folders.emplace_back(std::filesystem::path(data) / "fonts");
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    }
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

FontFiles FontFiles::Find(const std::vector<std::filesystem::path>& folders) {
    FontFiles files;
    files.fallbackRegular = FindFile(folders, DejaVuPlaces, {"DejaVuSans.ttf"});
    files.fallbackBold = FindFile(folders, DejaVuPlaces, {"DejaVuSans-Bold.ttf"});
    if (files.fallbackRegular.empty()) Log::Error("DejaVu Sans was not found in " + Listed(folders));
    files.regular = FindFile(folders, InterPlaces, {"Inter-Regular.otf", "Inter-Regular.ttf"});
    files.bold = FindFile(folders, InterPlaces, {"Inter-Bold.otf", "Inter-Bold.ttf"});
    // The regular weight decides for the whole face: a bold Inter found without it is replaced
    // too, so the two weights don't mix families.
    if (files.regular.empty()) {
        Log::Warning("Inter was not found in " + Listed(folders) + "; DejaVu Sans draws all text");
        files.regular = files.fallbackRegular;
        files.bold = files.fallbackBold;
    } else if (files.bold.empty()) {
        files.bold = files.regular;
    }
    if (files.fallbackBold.empty()) files.fallbackBold = files.fallbackRegular;
    return files;
}

}  // namespace engine
