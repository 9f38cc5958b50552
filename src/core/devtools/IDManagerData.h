#pragma once
#include <vector>

namespace vellora {

// An allocator of ids for developer trials: ids count up from 0 across runs (the last one handed out is stored),
// and the newest `storageCapacity` of them are listed, oldest first.
class IDManagerData {
public:
    static constexpr const char* LastIDKey = "IDManagerLastID";

    int storageCapacity = 100;
    std::vector<int> Ids;

    // The last id handed out, -1 before the first (or when what is stored is not a number).
    static int LastID();
    static void LastID(int id);

    // The next id, appended to Ids; the oldest are dropped while more than storageCapacity are listed. A fresh
    // count (LastID -1) starts with an empty list.
    int CreateID();
    void DeleteID(int id);
    // The id's place in Ids, or -1.
    int FindID(int id) const;
};

}  // namespace vellora
