#pragma once
// The device's identifier as the server sees it: a random id made on first use and kept in the
// file "device_id" of the data folder, never a hardware id. An unreadable or malformed file is
// replaced by a new id. Main thread only.
#include <filesystem>
#include <string>

namespace Ornavel::Core {

class DeviceIdentifier {
public:
    static constexpr const char* kFileName = "device_id";

    // The id of the application's data folder.
    static std::string Get();
    // The id kept in `folder`, made and stored there when missing.
    static std::string GetIn(const std::filesystem::path& folder);
    // 32 lower-case hex digits.
    static bool IsWellFormed(const std::string& value);
};

}  // namespace Ornavel::Core
