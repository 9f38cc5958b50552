#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Named lists of pictures (PNG files) that rich texts show inline: <sprite=N> takes picture N of the default
// atlas, <sprite="Name" index=N> picture N of atlas "Name". Main thread only.
class SpriteAtlas {
public:
    static constexpr const char* DefaultName = "Default";

    // Sets (or replaces) the pictures of atlas `name`.
    static void Register(const std::string& name, std::vector<std::string> files);
    static void Clear();
    // The file of picture `index` of atlas `name`; empty when there is none.
    static std::string Find(const std::string& name, int index);
    // Counts changes to the atlases, so that texts drawn with them are drawn afresh.
    static std::uint64_t Revision();
};

}  // namespace engine
