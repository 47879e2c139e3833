#pragma once
// The world: the game's fixed data that the server hands out and judges by (catalogues, prices,
// seasons, events, settings), read at start from the JSON files of one folder. Each module reads
// its own files into its own section type and puts it here; the sections are looked up by type.
//
// Dates of the world are written as offsets in hours from the moment the world was loaded
// ("starts_in_hours": -24), so whatever the day, a season, a pass, an event and a sale are running.
//
// A section type may have a member `std::optional<std::string> Check(const World&) const` that
// names its first inconsistency (an id that does not exist, a price that is not positive); the
// server refuses to start on the first one `World::Check` finds.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/JsonRecord.h"

namespace Ornavel::Server {

struct WorldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
concept CheckedSection = requires(const T& section, const class World& world) {
    { section.Check(world) } -> std::convertible_to<std::optional<std::string>>;
};

class World {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    World(std::filesystem::path folder, TimePoint loadedAt) : folder_(std::move(folder)), loadedAt_(loadedAt) {}

    const std::filesystem::path& Folder() const { return folder_; }
    TimePoint LoadedAt() const { return loadedAt_; }
    // The moment `hours` after the world was loaded (negative: before).
    TimePoint HoursFromLoad(double hours) const {
        return loadedAt_ + std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double, std::ratio<3600>>(hours));
    }

    // The JSON of one file of the folder; a missing file or broken JSON throws WorldError naming
    // the file.
    nlohmann::json ReadFile(std::string_view name) const;

    // Reads one file into a record type with the project's JSON record reader; an error names the
    // file and the path inside it.
    template <class T>
    T ReadRecord(std::string_view name) const {
        T record{};
        if (auto error = Platform::Json::ReadValue(ReadFile(name), record))
            throw WorldError(std::string(name) + ": " + *error);
        return record;
    }

    template <class T>
    void Put(T section) {
        auto shared = std::make_shared<T>(std::move(section));
        const std::type_index key(typeid(T));
        if (!sections_.contains(key))
            order_.push_back(key);
        if constexpr (CheckedSection<T>)
            checks_[key] = [shared](const World& world) { return shared->Check(world); };
        sections_[key] = std::move(shared);
    }

    template <class T>
    const T* Find() const {
        auto found = sections_.find(std::type_index(typeid(T)));
        return found == sections_.end() ? nullptr : static_cast<const T*>(found->second.get());
    }

    // The section of that type; throws WorldError when no module put one.
    template <class T>
    const T& Get() const {
        if (const T* section = Find<T>())
            return *section;
        throw WorldError(std::string("the world has no section ") + typeid(T).name());
    }

    // The first inconsistency of any section, in the order they were put, or nothing.
    std::optional<std::string> Check() const;

private:
    std::filesystem::path folder_;
    TimePoint loadedAt_;
    std::map<std::type_index, std::shared_ptr<void>> sections_;
    std::map<std::type_index, std::function<std::optional<std::string>(const World&)>> checks_;
    std::vector<std::type_index> order_;
};

// The folder of the world the source tree carries, used when no `--world` is given.
std::filesystem::path DefaultWorldFolder();

}  // namespace Ornavel::Server
