#pragma once
// The application as the game sees it: where it may keep files, its version, the platform, the
// device language, the frame rate it asks for, opening web addresses, quitting, and going to the
// background and back. Process-wide, main thread only. The settings are set by the executable
// (or tests) before the first frame and read by anyone afterwards.
//
// `NotifyPause(true/false)` is how the platform (or a test, through the headless runner) reports
// that the application went to the background or came back: it calls OnApplicationPause at once
// on every enabled, active behaviour, in creation order.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class RuntimePlatform {
    OSXPlayer = 1,
    WindowsPlayer = 2,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13
};

enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Turkish,
    Ukrainian
};

class Application {
public:
    using UrlHandler = std::function<void(const std::string& url)>;
    using QuitHandler = std::function<void()>;

    // The folder for the application's own files: a setting, by default
    // $XDG_DATA_HOME/ornavel, else ~/.local/share/ornavel.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static const std::string& Version();
    static void SetVersion(std::string version);

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static std::string PlatformName();

    // From the environment's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) unless set.
    static SystemLanguage GetSystemLanguage();
    static void SetSystemLanguage(SystemLanguage language);

    // Frames per second the real-time runner paces to; 0 or less means 60.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Records the address and hands it to the handler, if one is set (the platform installs the
    // one that opens it in the system). Addresses are never written to the log: they may carry
    // queries.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    static void SetOpenUrlHandler(UrlHandler handler);

    // Asks the real-time runner to stop after the current frame and calls the quit handler.
    static void Quit();
    static bool IsQuitRequested();
    static void SetQuitHandler(QuitHandler handler);

    static void NotifyPause(bool paused);
    static bool IsPaused();

private:
    friend class Loop;
    static void Reset();
};

}  // namespace Engine
