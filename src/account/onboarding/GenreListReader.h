#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "account/onboarding/GenId.h"
#include "core/data/DataReader.h"

namespace vellora {

// A text of a word or bio list, which must not be empty.
inline std::string ReadNonEmptyText(DataReader& text) {
    std::string value = text.AsString();
    if (value.empty()) text.Fail("is empty");
    return value;
}

// Reads the per-genre lists of a generator's data file: the array `arrayKey` of exactly `genreCount` entries,
// entry k for genre k, each {"Genre": name, textsKey: [texts], "Hastages": [one hashtag text per text]}. An
// entry of the wrong genre, an empty text, or hashtag texts that are not parallel to the texts fail with the
// file and the entry. `Item` has the members Genre, Hastages and the one `texts` points to.
template <class Item>
std::vector<Item> ReadGenreLists(DataReader& root, const char* arrayKey, const char* textsKey,
                                 std::vector<std::string> Item::*texts, std::size_t genreCount) {
    std::size_t index = 0;
    return root.Array(
        arrayKey,
        [&](DataReader& entry) {
            Item item;
            item.Genre = entry.EnumByName("Genre", GenIdNames);
            if (static_cast<std::size_t>(item.Genre) != index) {
                entry.Fail("Genre", "entry " + std::to_string(index) + " must be the genre " +
                                        std::string(GenIdNames[index].name));
            }
            ++index;
            item.*texts = entry.Array(textsKey, ReadNonEmptyText);
            item.Hastages = entry.Array("Hastages", [](DataReader& text) { return text.AsString(); });
            if (item.Hastages.size() != (item.*texts).size()) {
                entry.Fail("Hastages", "holds " + std::to_string(item.Hastages.size()) + " hashtag texts for " +
                                           std::to_string((item.*texts).size()) + " entries of " + textsKey +
                                           "; the two lists must be parallel");
            }
            return item;
        },
        genreCount, genreCount);
}

}  // namespace vellora
