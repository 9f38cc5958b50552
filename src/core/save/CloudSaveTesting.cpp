/*
 * Loads the configured save file once at start, decodes it and prints the record to the text field
 * and the log. With no path set or no such file it stops quietly and leaves the field as it was.
 */
#include "core/save/CloudSaveTesting.h"

#include "core/save/PlayerCloudDataFormat.h"
#include "core/save/PlayerCloudDataJson.h"
#include "core/save/SaveFiles.h"
#include "engine/Log.h"
#include "platform/config/Configuration.h"

namespace vellora {

void CloudSaveTesting::Start() {
    cloudSaveFile = platform::Configuration::GetString("dev.cloud_save_file", "");
    engine::Log::Debug("Deserialize: " + cloudSaveFile);
    SaveFiles files;
    if (cloudSaveFile.empty() || !files.Exists(cloudSaveFile)) return;
    PlayerCloudDataFormat::Decoded decoded;
    // Only read failures arrive as exceptions here; content that does not decode comes back
    // without a record and is reported from decoded.error below.
    try {
        decoded = PlayerCloudDataFormat::Decode(files.ReadAll(cloudSaveFile));
    } catch (const SaveFiles::Error& error) {
        engine::Log::Error(std::string("Cannot read ") + cloudSaveFile + ": " + error.what());
        return;
    }
    if (!decoded.record) {
        engine::Log::Error(cloudSaveFile + " is not a save record: " + decoded.error);
        return;
    }
    if (inputField) inputField->SetText(PlayerCloudDataJson::Print(*decoded.record, true));
    engine::Log::Debug(PlayerCloudDataJson::Print(*decoded.record, false));
}

}  // namespace vellora
