/*
 * Loads three independent word lists from one data file; each must be an array in the file, and an
 * empty word in any of them fails the load through ReadNonEmptyText.
 */
#include "account/onboarding/Prefix_Container.h"

#include "account/onboarding/GenreListReader.h"
#include "core/data/DataFile.h"

namespace vellora {

Prefix_Container Prefix_Container::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        Prefix_Container container;
        container.Adjective = root.Array("Adjective", ReadNonEmptyText);
        container.Colors = root.Array("Colors", ReadNonEmptyText);
        container.Nationalities = root.Array("Nationalities", ReadNonEmptyText);
        return container;
    });
}

}  // namespace vellora
