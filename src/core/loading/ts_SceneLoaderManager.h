#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/loading/ts_SceneLoaderInfo.h"

namespace vellora {

// The loading screen's data: an entry per scene it loads, and the tips it rotates.
class ts_SceneLoaderManager {
public:
    std::vector<ts_SceneLoaderInfo> SceneList;
    std::vector<std::string> TipsList;

    // The first entry of `level`; none, logged, when there is none.
    const ts_SceneLoaderInfo* GetSceneInfo(const std::string& level) const;
    bool HasTips() const { return !TipsList.empty(); }

    // Reads
    //   { "SceneList": [ { "SceneName": "MainMenu", "DisplayName": "…", "Description": "…", "SkipType": "Instant",
    //                      "LoadingType": "Async", "FakeLoadingTime": 0, "Backgrounds": ["LoadingBackground1"] } ],
    //     "TipsList": [ "…" ] }
    // Faults (a scene listed twice among them) throw DataError naming the file and entry.
    static std::shared_ptr<ts_SceneLoaderManager> Load(const std::filesystem::path& file);
};

}  // namespace vellora
