/*
 * Reads the loading screen's data file into scene entries and tips, and finds an entry by scene
 * name. Load turns the enum names into values through the two tables and refuses a repeated scene
 * name, so the linear search in GetSceneInfo has at most one match in loaded data.
 */
#include "core/loading/ts_SceneLoaderManager.h"

#include <set>

#include "core/data/DataFile.h"
#include "core/data/DataReader.h"
#include "core/data/EnumName.h"
#include "engine/Log.h"

namespace vellora {

namespace {

// These strings are the spellings the data file uses; renaming one breaks the files that hold it.
constexpr EnumName<SceneSkipType> SkipTypeNames[] = {
    {SceneSkipType::None, "None"},
    {SceneSkipType::Button, "Button"},
    {SceneSkipType::Instant, "Instant"},
    {SceneSkipType::InstantComplete, "InstantComplete"},
    {SceneSkipType::AnyKey, "AnyKey"},
};

constexpr EnumName<LoadingType> LoadingTypeNames[] = {
    {LoadingType::Async, "Async"},
    {LoadingType::Fake, "Fake"},
};

}  // namespace

// The pointer leads into SceneList and is good only while the list is unchanged, so a caller that
// needs the entry for longer should copy it.
const ts_SceneLoaderInfo* ts_SceneLoaderManager::GetSceneInfo(const std::string& level) const {
    for (const auto& info : SceneList) {
        if (info.SceneName == level) return &info;
    }
    engine::Log::Warning("Not found any scene with this name: " + level);
    return nullptr;
}

std::shared_ptr<ts_SceneLoaderManager> ts_SceneLoaderManager::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        auto manager = std::make_shared<ts_SceneLoaderManager>();
        // Shared by all entries of this one read, which is how a later entry is caught repeating
        // an earlier name.
        std::set<std::string> names;
        manager->SceneList = root.Array("SceneList", [&names](DataReader& entry) {
            ts_SceneLoaderInfo info;
            info.SceneName = entry.String("SceneName");
            if (!names.insert(info.SceneName).second) entry.Fail("SceneName", "the scene has an entry already");
            info.DisplayName = entry.String("DisplayName");
            info.Description = entry.String("Description");
            info.SkipType = entry.EnumByName("SkipType", SkipTypeNames);
            info.LoadingType = entry.EnumByName("LoadingType", LoadingTypeNames);
            info.FakeLoadingTime = entry.Float("FakeLoadingTime", 0.0f);
            info.Backgrounds = entry.Array("Backgrounds", [](DataReader& name) { return name.AsString(); });
            return info;
        });
        manager->TipsList = root.Array("TipsList", [](DataReader& tip) { return tip.AsString(); });
        return manager;
    });
}

}  // namespace vellora
