#pragma once
#include <memory>
#include <utility>

#include "core/save/PlayerCloudData.h"
#include "engine/ServiceSlot.h"

namespace vellora {

// The one saved player record in use for the run, and whether it changed since it was last written.
//
// A record with the defaults of a new player is in use from the start, so the game can read and change the
// player's state before the first load has finished. The cloud save manager owns the rest of its life: it alone
// replaces the record wholesale (with the record it loaded, or a fresh one), clears the mark when it loads the
// record or takes it for a write, and marks it again when that write fails. Everything else reads it through
// Data and changes it only through Change, which marks it for the next save; nobody holds on to the record.
//
// Main thread only.
class PlayerRecord : public engine::ServiceSlot<PlayerRecord> {
public:
    // The run's record is PlayerRecord::Current(); until the run installs one, a new player's.
    static std::shared_ptr<PlayerRecord> MakeDefault();

    PlayerRecord(const PlayerRecord&) = delete;
    PlayerRecord& operator=(const PlayerRecord&) = delete;

    const PlayerCloudData& Data() const { return data_; }

    // Applies `edit` to the record, then marks the record changed.
    template <class Edit>
    void Change(Edit&& edit) {
        std::forward<Edit>(edit)(data_);
        MarkChanged();
    }

    // The record changed since it was last written.
    bool Changed() const { return changed_; }
    void MarkChanged() { changed_ = true; }
    void ClearChanged() { changed_ = false; }

    // Drops the record in use for `record` (the save manager, after a load or for a fresh start). The mark is
    // left as it is: the manager decides whether the new record is what its file holds.
    void Replace(PlayerCloudData record) { data_ = std::move(record); }

private:
    PlayerRecord() = default;

    PlayerCloudData data_;
    bool changed_ = false;
};

}  // namespace vellora
