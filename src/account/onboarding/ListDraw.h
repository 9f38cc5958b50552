#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vellora {

// The draw the generators make from several text lists: one of the lists that hold anything, uniformly, then
// one of its entries, from engine::Random. Empty lists are passed over.
class ListDraw {
public:
    using Lists = std::vector<const std::vector<std::string>*>;

    struct Pick {
        std::size_t list = 0;  // index into the lists given
        std::size_t entry = 0;
    };

    // Nothing when every list is empty.
    static std::optional<Pick> From(const Lists& lists);
    // The lists of `holder`.
    static Lists Of(const std::vector<std::vector<std::string>>& holder);
};

}  // namespace vellora
