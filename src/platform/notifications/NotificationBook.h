#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/standinkit/ClockPoll.h"
#include "platform/standinkit/RequestControl.h"

namespace platform {

// The notifications one scheduler has pending and has delivered, kept in one JSON file of the device so that
// a person can read what is waiting and what fired:
//   {"nextId": 3,
//    "pending":   [{"id": …, "scheduledAt": "2026-01-01T00:00:00Z", "firesAt": "2026-01-01T00:10:00Z",
//                   "scheduledUtcTicks": …, "fireUtcTicks": …, "content": {…}}, …],
//    "delivered": [… the same, oldest first …]}
// The tick values are the ones read back; the times beside them are for the reader.
//
// A notification fires when engine::Clock::Current() reaches its fire time. The book notices that at the
// first of: any of its operations, or the check it runs once a second of that clock at the main thread's
// dispatcher drains. Fired notifications then move to "delivered" in the order they fired, and the file is
// rewritten (atomically: it is never half written). Only the latest MaxDelivered are kept.
//
// A file that cannot be read as such a record (also one with a time that is no date) is set aside as the first
// free "<file>.damaged-N" (logged), and the book starts empty. Ids are never handed out twice, not even after a
// restart. Main thread only.
class NotificationBook {
public:
    static constexpr std::size_t MaxDelivered = 100;

    struct Entry {
        std::string id;
        std::int64_t scheduledUtcTicks = 0;
        std::int64_t fireUtcTicks = 0;
        nlohmann::ordered_json content;
    };

    // `file` empty: nothing is kept beyond the book's life.
    explicit NotificationBook(std::filesystem::path file);
    NotificationBook(const NotificationBook&) = delete;
    NotificationBook& operator=(const NotificationBook&) = delete;

    const std::filesystem::path& File() const { return file_; }

    // A number this book never gave out before.
    std::int64_t TakeNumber();
    // Adds a pending notification.
    void Add(Entry entry);
    // False when no pending notification has that id.
    bool CancelPending(const std::string& id);
    void CancelAllPending();
    void ClearDelivered();

    // In the order they were added.
    const std::vector<Entry>& Pending();
    // In the order they fired.
    const std::vector<Entry>& Delivered();
    // Moves the notifications whose time has come to "delivered".
    void Settle();

    // A field of an entry's content; the empty text or 0 when it is missing or of another kind (a person may
    // have edited the file).
    static std::string TextField(const nlohmann::ordered_json& content, const char* name);
    static std::int64_t NumberField(const nlohmann::ordered_json& content, const char* name);

    // The scheduler's calls, for tests.
    void RecordCall(const std::string& operation, std::vector<std::string> arguments);
    const std::vector<CallRecord>& Calls() const { return calls_; }

private:
    void Load();
    void Save() const;

    std::filesystem::path file_;
    std::int64_t nextNumber_ = 1;
    std::vector<Entry> pending_;
    std::vector<Entry> delivered_;
    std::vector<CallRecord> calls_;
    ClockPoll poll_;
};

}  // namespace platform
