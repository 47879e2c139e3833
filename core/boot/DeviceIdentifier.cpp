/*
 * Takes the id from the first line of the stored file when it is well formed, and otherwise draws
 * a new one, tries to write it, and returns it whether or not that worked.
 */
#include "core/boot/DeviceIdentifier.h"

#include <fstream>
#include <random>
#include <sstream>

#include "base/Log.h"
#include "engine/loop/Application.h"

namespace Ornavel::Core {
namespace {

constexpr std::size_t kLength = 32;

std::string MakeId() {
    std::random_device device;
    // Both bounds are inclusive, so the draw picks one of the sixteen digits and never the
    // literal's closing null.
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    id.reserve(kLength);
    for (std::size_t i = 0; i < kLength; ++i) {
        id.push_back("0123456789abcdef"[digit(device)]);
    }
    return id;
}

}  // namespace

bool DeviceIdentifier::IsWellFormed(const std::string& value) {
    if (value.size() != kLength) {
        return false;
    }
    for (const char c : value) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string DeviceIdentifier::Get() {
    return GetIn(Engine::Application::PersistentDataPath());
}

std::string DeviceIdentifier::GetIn(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    {
        // The enclosing block closes this reader before the same file is opened for truncation
        // below.
        std::ifstream in(file, std::ios::binary);
        std::string stored;
        // Binary mode keeps a "\r" before the line break, so an id saved with "\r\n" has 33
        // characters and is refused.
        if (in && std::getline(in, stored) && IsWellFormed(stored)) {
            return stored;
        }
    }
    const std::string id = MakeId();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << id << '\n';
    if (!out) {
        Base::Log::Warning("[DeviceIdentifier]",
                           "the device id could not be stored; a new one is made next time");
    }
    return id;
}

}  // namespace Ornavel::Core
