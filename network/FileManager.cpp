#include "network/FileManager.h"

#include "engine/assets/Resources.h"

namespace Ornavel::Core {

std::string FileManager::GetStreamingAssetsPath() {
    return "jar:file://" + Engine::Resources::Root().string() + "!/assets";
}

std::string FileManager::GetPersistentDataPathPath() {
    // An absolute path brings its own leading "/", which makes the third slash of the address.
    const std::string& path = Engine::Application::PersistentDataPath();
    return (path.starts_with("/") ? "file://" : "file:///") + path;
}

void FileManager::ReportMiss(const std::filesystem::path& filePath, std::string_view recordName) {
    Base::Log::Warning("FileManager", "Failed to deserialize. Reason: " + filePath.filename().string() +
                                          " does not read back as " + std::string(recordName) +
                                          "; deleted, the catalogue is fetched again");
}

}  // namespace Ornavel::Core
