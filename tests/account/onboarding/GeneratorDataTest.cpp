/*
 * Loads the generators' word lists from their JSON files and checks two sides of it. The shipped
 * files must meet the sizes and the genre order that the generators index by, and damaged bio
 * files must be refused with a message that leads to the fault. The damaged files are written to a
 * temporary folder, so the shipped data is never touched.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "account/onboarding/Bio_Container.h"
#include "account/onboarding/Prefix_Container.h"
#include "account/onboarding/UsernamesContainer.h"
#include "core/data/DataError.h"
#include "core/data/DataFolder.h"

namespace vellora {
namespace {

TEST(GeneratorDataTest, TheShippedListsCoverEveryGenreWithParallelHashtags) {
    const auto usernames = UsernamesContainer::Load(DataFolder::Find() / UsernamesContainer::DataFile);
    ASSERT_EQ(usernames.GenreList.size(), GenIdCount);
    for (std::size_t genre = 0; genre < GenIdCount; ++genre) {
        const auto& item = usernames.GenreList[genre];
        // An entry's position must equal its genre id, because the lists are indexed by genre id.
        EXPECT_EQ(static_cast<std::size_t>(item.Genre), genre);
        EXPECT_GE(item.Username.size(), 12u) << genre;
        // A word and its hashtags are paired by index, so a shorter list would leave words without
        // a partner.
        EXPECT_EQ(item.Hastages.size(), item.Username.size()) << genre;
        // A finished username ends in "#" and part of the user's id, so a "#" within a word would
        // blur where that ending starts.
        for (const auto& word : item.Username) EXPECT_EQ(word.find_first_of(" #"), std::string::npos) << word;
    }
    const auto bios = Bio_Container::Load(DataFolder::Find() / Bio_Container::DataFile);
    ASSERT_EQ(bios.BioList.size(), BioGenreCount);
    for (const auto& entry : bios.BioList) {
        EXPECT_GE(entry.Bio.size(), 8u) << static_cast<int>(entry.Genre);
        for (const auto& hashtags : entry.Hastages) EXPECT_TRUE(hashtags.starts_with("#")) << hashtags;
    }
    const auto prefixes = Prefix_Container::Load(DataFolder::Find() / Prefix_Container::DataFile);
    EXPECT_GE(prefixes.Adjective.size(), 12u);
    EXPECT_GE(prefixes.Colors.size(), 12u);
    EXPECT_GE(prefixes.Nationalities.size(), 12u);
}

TEST(GeneratorDataTest, FaultsNameTheFileAndTheEntry) {
    testsupport::TempDir dir;
    const auto file = dir / "Bio_Container.json";
    // The bio file with `entries` first and the rest of the 15 genres after them, each with one bio.
    const auto faultOf = [&file](const std::string& entries, int genresAfter) {
        std::string list = entries;
        // The generated entries fill the tail of the list: with 14 after, they start at genre 1,
        // which leaves position 0 to the entry under test.
        for (int genre = 15 - genresAfter; genre < 15; ++genre) {
            list += std::string(list.empty() ? "" : ",") + R"({"Genre": ")" + std::string(GenIdNames[genre].name) +
                    R"(", "Bio": ["b"], "Hastages": ["#b"]})";
        }
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // written before it is loaded. Each call overwrites the previous file.
        std::ofstream(file, std::ios::binary) << R"({"BioList": [)" + list + "]}";
        try {
            Bio_Container::Load(file);
        } catch (const DataError& error) {
            return std::string(error.what());
        }
        return std::string("no fault");
    };
    // A complete file must load first; otherwise the faults below could come from the generated
    // entries themselves.
    EXPECT_EQ(faultOf("", 15), "no fault");
    // The last case supplies no entry, leaving 14 that start with genre 1, and only the list's
    // name is looked for in its message.
    const struct {
        std::string entries;
        int after;
        std::string fault;
    } cases[] = {
        {R"({"Genre": "GameCharacters", "Bio": ["a", "b"], "Hastages": ["#a"]})", 14,
         "BioList[0].Hastages: holds 1 hashtag texts for 2 entries of Bio; the two lists must be parallel"},
        {R"({"Genre": "TVCharacters", "Bio": ["a"], "Hastages": ["#a"]})", 14,
         "BioList[0].Genre: entry 0 must be the genre GameCharacters"},
        {R"({"Genre": "GameCharacters", "Bio": [""], "Hastages": ["#a"]})", 14, "BioList[0].Bio[0]: is empty"},
        {"", 14, "BioList"},
    };
    for (const auto& c : cases) {
        const std::string fault = faultOf(c.entries, c.after);
        // Searching for parts leaves the rest of the message's wording free.
        EXPECT_NE(fault.find(file.string()), std::string::npos) << fault;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

}  // namespace
}  // namespace vellora
