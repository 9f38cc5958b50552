#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/socialservice/SocialTypes.h"

// What the sections of the social store (SocialStore*.cpp) share: the clock, the checks of sizes and id lists,
// and the cursors and pages of its lists. Bad input throws ServiceError 400.
namespace platform::socialstore {

std::int64_t NowUnixSeconds();
void CheckSize(const std::string& text, std::size_t limit, const std::string& what);
// At most SocialStore::MaxIdsPerCall ids in one request.
void CheckIdList(const std::vector<std::string>& ids);
// A row number written as at most 18 decimal digits.
std::optional<std::int64_t> ParseNumber(const std::string& text);

// A cursor is a number: the key a keyset page runs backwards from (newest first), or the offset an offset
// page runs forwards from. No cursor starts at the beginning.
std::int64_t KeyCursor(const std::string& cursor);
std::int64_t OffsetCursor(const std::string& cursor);

// Rows are read one past the page; the extra row only tells that another page follows.
template <class T>
Page<T> MakePage(std::vector<std::pair<std::int64_t, T>> rows, int limit) {
    Page<T> page;
    page.lastPage = rows.size() <= static_cast<std::size_t>(limit);
    if (!page.lastPage) {
        rows.resize(static_cast<std::size_t>(limit));
        page.nextCursor = std::to_string(rows.back().first);
    }
    for (auto& row : rows) page.entries.push_back(std::move(row.second));
    return page;
}

template <class T>
Page<T> MakeOffsetPage(std::vector<T> rows, int limit, std::int64_t offset) {
    Page<T> page;
    page.lastPage = rows.size() <= static_cast<std::size_t>(limit);
    if (!page.lastPage) {
        rows.resize(static_cast<std::size_t>(limit));
        page.nextCursor = std::to_string(offset + limit);
    }
    page.entries = std::move(rows);
    return page;
}

}  // namespace platform::socialstore
