/*
 * Keeps the application's process-wide settings and requests in one state object, created on first
 * use. The data path and the language are worked out from the environment when first read and then
 * cached, unless a setter has supplied them earlier. OpenURL and Quit record the request before
 * calling a handler, so it can be read back even when none is installed. Reset swaps in a fresh
 * state, which drops the handlers as well. Nothing here takes a lock.
 */
#include "engine/loop/Application.h"

#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/scene/World.h"

namespace Engine {

namespace {

// An empty optional means not determined yet. For the language this differs from Unknown, which is
// a cached result like the others and is not looked up again.
struct ApplicationState {
    std::optional<std::string> persistentDataPath;
    std::string version;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::optional<SystemLanguage> language;
    int targetFrameRate = 60;
    std::vector<std::string> openedUrls;
    Application::UrlHandler urlHandler;
    Application::QuitHandler quitHandler;
    bool quitRequested = false;
    bool paused = false;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// XDG_DATA_HOME wins over HOME, and an empty variable counts as unset. With only HOME=/home/user
// the result is /home/user/.local/share/ornavel; with neither, the path is relative to the working
// directory. The path is only composed here, no directory is created.
std::string DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/ornavel";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/ornavel";
    }
    return "ornavel-data";
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    struct Entry {
        std::string_view code;
        SystemLanguage language;
    };
    static constexpr Entry kTable[] = {
        {"ar", SystemLanguage::Arabic},     {"zh", SystemLanguage::Chinese},
        {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},
        {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},
        {"hu", SystemLanguage::Hungarian},  {"id", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},     {"nb", SystemLanguage::Norwegian},
        {"no", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian},    {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish},    {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},
    };
    // Cuts the locale at its first separator, so "pt_BR.UTF-8" gives "pt", and the colon reduces a
    // list such as "de:en" to its first choice. Without a separator the whole string is compared.
    // Matching is exact and case-sensitive, so "C" ends as Unknown.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@:"));
    for (const Entry& entry : kTable) {
        if (entry.code == code) {
            return entry.language;
        }
    }
    return SystemLanguage::Unknown;
}

SystemLanguage LanguageFromEnvironment() {
    // The first non-empty variable decides, even when its language is not in the table: LANGUAGE=C
    // gives Unknown although LANG may be fr_FR.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return LanguageFromLocale(value);
        }
    }
    return SystemLanguage::Unknown;
}

}  // namespace

// The reference points into the shared state, so copy the string if it must survive a later
// SetPersistentDataPath or Reset.
const std::string& Application::PersistentDataPath() {
    ApplicationState& state = State();
    if (!state.persistentDataPath) {
        state.persistentDataPath = DefaultDataPath();
    }
    return *state.persistentDataPath;
}

void Application::SetPersistentDataPath(std::string path) {
    State().persistentDataPath = std::move(path);
}

const std::string& Application::Version() {
    return State().version;
}
void Application::SetVersion(std::string version) {
    State().version = std::move(version);
}

RuntimePlatform Application::Platform() {
    return State().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

std::string Application::PlatformName() {
    switch (State().platform) {
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
    }
    // Reached only by a value outside the cases above, and matches the default platform.
    return "LinuxPlayer";
}

SystemLanguage Application::GetSystemLanguage() {
    ApplicationState& state = State();
    if (!state.language) {
        state.language = LanguageFromEnvironment();
    }
    return *state.language;
}

void Application::SetSystemLanguage(SystemLanguage language) {
    State().language = language;
}

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

void Application::OpenURL(const std::string& url) {
    ApplicationState& state = State();
    state.openedUrls.push_back(url);
    if (state.urlHandler) {
        // A copy: the handler may replace itself.
        const UrlHandler handler = state.urlHandler;
        handler(url);
    }
}

const std::vector<std::string>& Application::OpenedUrls() {
    return State().openedUrls;
}
void Application::SetOpenUrlHandler(UrlHandler handler) {
    State().urlHandler = std::move(handler);
}

void Application::Quit() {
    ApplicationState& state = State();
    // Set before the handler runs, so a handler that asks IsQuitRequested sees true. The flag
    // stays set until Reset, and a repeated Quit calls the handler again.
    state.quitRequested = true;
    if (state.quitHandler) {
        // Copied for the same reason as in OpenURL: a handler that calls SetQuitHandler would
        // otherwise replace the function being run.
        const QuitHandler handler = state.quitHandler;
        handler();
    }
}

bool Application::IsQuitRequested() {
    return State().quitRequested;
}
void Application::SetQuitHandler(QuitHandler handler) {
    State().quitHandler = std::move(handler);
}

void Application::NotifyPause(bool paused) {
    // Stored before delivery, so code that reads IsPaused while the world is being notified gets
    // the new value. A repeated call with the same value is delivered again.
    State().paused = paused;
    World::Get().DeliverPause(paused);
}

bool Application::IsPaused() {
    return State().paused;
}

void Application::Reset() {
    // Also empties the cached path and language, so their next read consults the environment
    // again.
    State() = ApplicationState{};
}

}  // namespace Engine
