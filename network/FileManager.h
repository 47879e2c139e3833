#pragma once
// Whole-file reads and writes, and the catalogue cache files: each of the eleven catalogue
// replies kept whole in the data folder in a file named after its reply record
// ("ShipTypesBody"), so a start with unchanged content reads it instead of asking the server.
//
// The cache files use the typed, versioned format of Platform::CacheFormat, never a general
// object deserializer: the record type decides what is read, and only the eleven catalogue
// records have a name (Response::CatalogueRecord), so nothing else can be cached here. Writes are
// atomic. A file that does not read back (cut short, damaged, another format version, another
// record) is a cache miss: it is logged, deleted, and the caller fetches the catalogue and
// writes it again. Static, main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/loop/Application.h"
#include "network/response/catalogues/CatalogueRecord.h"
#include "platform/CacheFormat.h"
#include "platform/Files.h"

namespace Ornavel::Core {

class FileManager {
public:
    static bool Exists(const std::filesystem::path& filePath) { return Platform::Files::Exists(filePath); }
    // True when no file is left at the path.
    static bool Delete(const std::filesystem::path& filePath) { return Platform::Files::Delete(filePath); }
    // Creates or replaces the file atomically.
    static bool Save(const std::filesystem::path& filePath, std::span<const std::uint8_t> bytes) {
        return Platform::Files::WriteAtomically(filePath, bytes);
    }
    static std::optional<std::vector<std::uint8_t>> Load(const std::filesystem::path& filePath) {
        return Platform::Files::ReadBytes(filePath);
    }

    // The cache file of a catalogue: the persistent data folder and the record's name.
    template <class T>
    static std::filesystem::path CataloguePath() {
        return std::filesystem::path(Engine::Application::PersistentDataPath()) /
               std::string(Network::Response::CatalogueRecord<T>::Name);
    }

    template <class T>
    static bool Serialize(const T& obj, const std::filesystem::path& filePath) {
        if (Platform::CacheFormat::Save(filePath, obj, Network::Response::CatalogueRecord<T>::Name)) {
            return true;
        }
        Base::Log::Error("FileManager", "Failed to serialize. Reason: the file " +
                                            filePath.filename().string() + " could not be written");
        return false;
    }

    // Nothing when there is no file; a file that does not read back as T is deleted.
    template <class T>
    static std::optional<T> Deserialize(const std::filesystem::path& filePath) {
        const auto bytes = Platform::Files::ReadBytes(filePath);
        if (!bytes) {
            return std::nullopt;
        }
        auto record = Platform::CacheFormat::Decode<T>(*bytes, Network::Response::CatalogueRecord<T>::Name);
        if (!record) {
            ReportMiss(filePath, Network::Response::CatalogueRecord<T>::Name);
            Platform::Files::Delete(filePath);
        }
        return record;
    }

    template <class T>
    static std::optional<T> Deserialize(std::span<const std::uint8_t> bites) {
        return Platform::CacheFormat::Decode<T>(bites, Network::Response::CatalogueRecord<T>::Name);
    }

    // "jar:file://" + the application's data path + "!/assets".
    static std::string GetStreamingAssetsPath();
    // The persistent data path as a file address ("file:///home/...").
    static std::string GetPersistentDataPathPath();

private:
    static void ReportMiss(const std::filesystem::path& filePath, std::string_view recordName);
};

}  // namespace Ornavel::Core
