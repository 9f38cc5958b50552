/*
 * Loads the genre word lists through ReadGenreLists, with GenIdCount as the exact entry count,
 * which is what lets callers index GenreList by genre id.
 */
#include "account/onboarding/UsernamesContainer.h"

#include "account/onboarding/GenreListReader.h"
#include "core/data/DataFile.h"

namespace vellora {

UsernamesContainer UsernamesContainer::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        UsernamesContainer container;
        container.GenreList = ReadGenreLists(root, "GenreList", "Username", &GenersItem::Username, GenIdCount);
        return container;
    });
}

}  // namespace vellora
