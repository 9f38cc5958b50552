/*
 * Keeps notifications in a pending and a delivered list and moves an entry across once the clock
 * reaches its fire time. Settle does the moving; a poll calls it, and so do the operations that
 * read or change the lists, so that they see the current state. Changes to the lists are written
 * as one whole JSON file, which the constructor reads back. An empty path turns off both reading
 * and writing. The record of calls is separate and stays in memory.
 */
#include "platform/notifications/NotificationBook.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/standinkit/DeviceFile.h"

namespace platform {

namespace {

// Ticks of a moment a date can hold; the file may hold any number.
bool IsDateTicks(std::int64_t ticks) { return ticks >= 0 && ticks <= engine::DateTime::MaxTicks; }

// ISO 8601 UTC, to the second; empty for ticks that are no date.
std::string TimeText(std::int64_t utcTicks) {
    if (!IsDateTicks(utcTicks)) return "";
    std::int64_t ticks = utcTicks - engine::Clock::UnixEpochTicks;
    std::int64_t seconds = ticks / engine::Clock::TicksPerSecond;
    // Division rounds towards zero, which is one second too late for a fraction before 1970. One
    // tick before the epoch gives 0 with a negative remainder, is corrected to -1 and prints as
    // 1969-12-31T23:59:59Z.
    if (ticks % engine::Clock::TicksPerSecond < 0) --seconds;
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (!gmtime_r(&time, &parts)) return "";
    char text[40];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

// The two time texts are there for a person reading the file. EntryFrom takes only the tick
// numbers, so editing the texts changes nothing.
nlohmann::ordered_json EntryJson(const NotificationBook::Entry& entry) {
    return {{"id", entry.id},
            {"scheduledAt", TimeText(entry.scheduledUtcTicks)},
            {"firesAt", TimeText(entry.fireUtcTicks)},
            {"scheduledUtcTicks", entry.scheduledUtcTicks},
            {"fireUtcTicks", entry.fireUtcTicks},
            {"content", entry.content}};
}

// Throws when the entry lacks a field, has one of the wrong kind, or has a time that is no date.
NotificationBook::Entry EntryFrom(const nlohmann::ordered_json& json) {
    NotificationBook::Entry entry{json.at("id").get<std::string>(), json.at("scheduledUtcTicks").get<std::int64_t>(),
                                  json.at("fireUtcTicks").get<std::int64_t>(), json.at("content")};
    if (entry.id.empty() || !entry.content.is_object()) throw std::invalid_argument("an entry without id or content");
    if (!IsDateTicks(entry.scheduledUtcTicks) || !IsDateTicks(entry.fireUtcTicks)) {
        throw std::out_of_range("the entry \"" + entry.id + "\" has a time outside the dates a clock can show");
    }
    return entry;
}

}  // namespace

NotificationBook::NotificationBook(std::filesystem::path file) : file_(std::move(file)) {
    Load();
    poll_.Start(1.0, [this] { Settle(); });
    // Delivers what fell due while the program was not running, without waiting for the first
    // poll.
    Settle();
}

// The raised counter reaches the file only with the next Save, so a number that is not followed by
// Add could be given out again after a restart.
std::int64_t NotificationBook::TakeNumber() { return nextNumber_++; }

void NotificationBook::Add(Entry entry) {
    pending_.push_back(std::move(entry));
    // Settle saves only when something fires, so without this call an entry that is due later
    // would not reach the file.
    Save();
    Settle();
}

bool NotificationBook::CancelPending(const std::string& id) {
    // Settling first means that an entry which has just come due counts as delivered and can no
    // longer be cancelled.
    Settle();
    auto found = std::find_if(pending_.begin(), pending_.end(), [&](const Entry& entry) { return entry.id == id; });
    if (found == pending_.end()) return false;
    pending_.erase(found);
    Save();
    return true;
}

void NotificationBook::CancelAllPending() {
    Settle();
    if (pending_.empty()) return;
    pending_.clear();
    Save();
}

void NotificationBook::ClearDelivered() {
    Settle();
    if (delivered_.empty()) return;
    delivered_.clear();
    Save();
}

// The reference is to the live list, which later calls and the poll can change, so copy what has
// to last.
const std::vector<NotificationBook::Entry>& NotificationBook::Pending() {
    Settle();
    return pending_;
}

const std::vector<NotificationBook::Entry>& NotificationBook::Delivered() {
    Settle();
    return delivered_;
}

void NotificationBook::Settle() {
    poll_.Rearm();
    auto now = engine::Clock::Current().UtcTicks();
    // An entry due exactly now counts as fired. With now at 100 and fire times 120, 90 and 70, the
    // entry for 120 stays in front and `due` points at 90.
    auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                     [now](const Entry& entry) { return entry.fireUtcTicks > now; });
    if (due == pending_.end()) return;
    // The due entries are moved out before the erase, which destroys their slots and invalidates
    // `due`.
    std::vector<Entry> fired(std::make_move_iterator(due), std::make_move_iterator(pending_.end()));
    pending_.erase(due, pending_.end());
    // Delivered entries are appended in order of fire time, so 90 and 70 become 70 and 90. Entries
    // with equal times keep the order they had in the pending list.
    std::stable_sort(fired.begin(), fired.end(),
                     [](const Entry& a, const Entry& b) { return a.fireUtcTicks < b.fireUtcTicks; });
    delivered_.insert(delivered_.end(), std::make_move_iterator(fired.begin()), std::make_move_iterator(fired.end()));
    // The oldest entries are at the front, so with three over the limit the first three go.
    if (delivered_.size() > MaxDelivered) {
        delivered_.erase(delivered_.begin(), delivered_.end() - static_cast<std::ptrdiff_t>(MaxDelivered));
    }
    Save();
}

std::string NotificationBook::TextField(const nlohmann::ordered_json& content, const char* name) {
    auto field = content.find(name);
    return field != content.end() && field->is_string() ? field->get<std::string>() : std::string();
}

// A missing field or one that is not an integer gives 0; that includes a number written with a
// fraction, such as 5.0.
std::int64_t NotificationBook::NumberField(const nlohmann::ordered_json& content, const char* name) {
    auto field = content.find(name);
    return field != content.end() && field->is_number_integer() ? field->get<std::int64_t>() : 0;
}

void NotificationBook::RecordCall(const std::string& operation, std::vector<std::string> arguments) {
    // The size is read before the new record is added, so the first call gets number 1.
    calls_.push_back({static_cast<std::int64_t>(calls_.size()) + 1, operation, std::move(arguments),
                      engine::Time::FrameCount(), engine::Clock::Current().UtcTicks()});
}

void NotificationBook::Load() {
    if (file_.empty()) return;
    auto text = DeviceFile::Read(file_);
    if (!text) return;
    try {
        auto json = nlohmann::ordered_json::parse(*text);
        // Both lists are read into locals first. One bad entry throws before the members are
        // touched, so a damaged file is never loaded in part.
        std::vector<Entry> pending;
        std::vector<Entry> delivered;
        for (const auto& entry : json.at("pending")) pending.push_back(EntryFrom(entry));
        for (const auto& entry : json.at("delivered")) delivered.push_back(EntryFrom(entry));
        std::int64_t next = json.at("nextId").get<std::int64_t>();
        pending_ = std::move(pending);
        delivered_ = std::move(delivered);
        // A stored counter below 1 is raised, so numbering starts from 1 at the lowest.
        nextNumber_ = std::max<std::int64_t>(next, 1);
    } catch (const std::exception& damaged) {
        DeviceFile::ReportDamaged(file_, "The notifications in " + file_.string() + " cannot be read (" +
                                             damaged.what() + ")",
                                  "the scheduler starts empty");
    }
}

void NotificationBook::Save() const {
    if (file_.empty()) return;
    nlohmann::ordered_json json = {{"nextId", nextNumber_},
                                   {"pending", nlohmann::ordered_json::array()},
                                   {"delivered", nlohmann::ordered_json::array()}};
    for (const auto& entry : pending_) json["pending"].push_back(EntryJson(entry));
    for (const auto& entry : delivered_) json["delivered"].push_back(EntryJson(entry));
    // dump is inside the try as well, since it throws on text that is not valid UTF-8. After a
    // failure the lists in memory stand, and the next Save writes them out in full.
    try {
        DeviceFile::Write(file_, json.dump(2) + "\n");
    } catch (const std::exception& failed) {
        engine::Log::Error(std::string("The notifications could not be kept: ") + failed.what());
    }
}

}  // namespace platform
