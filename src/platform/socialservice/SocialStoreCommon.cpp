/*
 * Turns the text cursors and ids that callers pass into numbers, and rejects oversized input with
 * ServiceError 400. Both cursor readers go through CursorNumber and differ only in the number an
 * empty cursor stands for.
 */
#include "platform/socialservice/SocialStoreCommon.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/Clock.h"
#include "platform/socialservice/SocialStore.h"
#include "platform/standinkit/ServiceErrors.h"

namespace platform::socialstore {

namespace {

// Key pages ask for keys strictly below the cursor, so the largest value lets the first page begin
// at the newest row.
constexpr std::int64_t NoCursor = std::numeric_limits<std::int64_t>::max();

std::int64_t CursorNumber(const std::string& cursor, std::int64_t start) {
    if (cursor.empty()) return start;
    auto value = ParseNumber(cursor);
    if (!value) throw ServiceError(400, "Invalid cursor");
    return *value;
}

}  // namespace

std::int64_t NowUnixSeconds() {
    return engine::Clock::Current().UtcUnixMilliseconds() / 1000;
}

void CheckSize(const std::string& text, std::size_t limit, const std::string& what) {
    if (text.size() > limit) {
        throw ServiceError(400, what + " is too long (at most " + std::to_string(limit) + " bytes)");
    }
}

std::optional<std::int64_t> ParseNumber(const std::string& text) {
    std::int64_t value = 0;
    // Eighteen digits stay below 10^18, which fits a signed 64-bit integer, so from_chars cannot
    // overflow and its result needs no check. A sign or a space is refused too.
    if (text.empty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::int64_t KeyCursor(const std::string& cursor) { return CursorNumber(cursor, NoCursor); }
std::int64_t OffsetCursor(const std::string& cursor) { return CursorNumber(cursor, 0); }

void CheckIdList(const std::vector<std::string>& ids) {
    if (ids.size() > SocialStore::MaxIdsPerCall) {
        throw ServiceError(400, "At most " + std::to_string(SocialStore::MaxIdsPerCall) + " ids per request");
    }
}

}  // namespace platform::socialstore
