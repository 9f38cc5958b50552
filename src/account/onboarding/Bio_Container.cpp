/*
 * Reads the bio lists from a data file: DataFile::Load opens it and the lambda turns its "BioList"
 * entry into the container.
 */
#include "account/onboarding/Bio_Container.h"

#include "account/onboarding/GenreListReader.h"
#include "core/data/DataFile.h"

namespace vellora {

Bio_Container Bio_Container::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        Bio_Container container;
        container.BioList = ReadGenreLists(root, "BioList", "Bio", &Bios::Bio, BioGenreCount);
        return container;
    });
}

}  // namespace vellora
