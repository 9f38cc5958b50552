/*
 * Draws in two steps, first a list that holds something, then an entry of it, so an entry of a
 * short list is likelier than one of a long list.
 */
#include "account/onboarding/ListDraw.h"

#include "engine/Random.h"

namespace vellora {

std::optional<ListDraw::Pick> ListDraw::From(const Lists& lists) {
    // Holds positions in `lists`: sizes 0, 3 and 2 give {1, 2}, so Pick::list still counts the
    // empty lists.
    std::vector<std::size_t> filled;
    for (std::size_t list = 0; list < lists.size(); ++list) {
        if (lists[list] && !lists[list]->empty()) filled.push_back(list);
    }
    if (filled.empty()) return std::nullopt;
    auto& random = engine::Random::Current();
    const std::size_t list = filled[static_cast<std::size_t>(random.NextInt(0, static_cast<int>(filled.size())))];
    const auto entry = static_cast<std::size_t>(random.NextInt(0, static_cast<int>(lists[list]->size())));
    return Pick{list, entry};
}

// The result points into `holder`, which must outlive it unchanged.
ListDraw::Lists ListDraw::Of(const std::vector<std::vector<std::string>>& holder) {
    Lists lists;
    for (const auto& list : holder) lists.push_back(&list);
    return lists;
}

}  // namespace vellora
