#pragma once
#include <utility>

#include "core/PlayerCloudData.h"

namespace vellora {

// The one saved player record in use for the run, and whether it changed since it was last written.
//
// A record with the defaults of a new player is in use from the start, so the game can read and change the
// player's state before the first load has finished. The cloud save manager owns the rest of its life: it alone
// replaces the record wholesale (with the record it loaded, or a fresh one) and clears the mark once it has
// written the record. Everything else reads it through Data and changes it only through Change, which marks it
// for the next save; nobody holds on to the record itself.
//
// Main thread only.
class PlayerRecord {
public:
    // The run's record.
    static PlayerRecord& Current();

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
    // left as it is: the manager clears it when the new record is known to be on disk.
    void Replace(PlayerCloudData record) { data_ = std::move(record); }

private:
    PlayerRecord() = default;

    PlayerCloudData data_;
    bool changed_ = false;
};

}  // namespace vellora
