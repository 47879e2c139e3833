#pragma once
// The screenshot tour: from a client whose scene Main has just been loaded, it walks the game in
// a fixed order and takes a picture of every place a player can see. It accepts the privacy
// policy, plays the tutorial's match and its menu part through as a player would, closes the
// windows the menu shows on entry (each a stop of its own), then visits every inner page of the
// main screen through its bottom button (and each tab of a page with tabs by pressing its lit
// button again), every page opened over it through the button that leads there, and every
// window type the game registers. A window is opened through its button where the state of the
// tour has one (the home page's menu, the rating, the settings and what the settings open);
// every other window is opened by the window manager, as the game's own code opens it, with
// arguments built from what the client holds after its boot (a real ship, chest, product,
// event...). Each stop runs frames until it settles (no window or page moving, no scene
// loading), saves the frame as "NN-name.png" in the folder, tells `atStop`, and is left again (the
// window closed by its close button, the page by its back button) before the next.
//
// While it runs it listens for every template, text, sprite, audio clip, skeleton, animation and
// bundle asset the game asks for and does not find; the report lists them with the stops, and
// "tour.txt" in the folder says the same for a person. A stop that cannot be reached (its button
// missing, a window that never settles) is reported with the reason and the tour goes on.
//
// Frames are stepped by the caller's `step` (one frame of the running client, with whatever it
// does for transfers to the server); the tour sleeps a millisecond between frames so the
// server's answers come in. Main thread only.
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Ornavel::Core {

struct TourStop {
    int number = 0;
    // "menu-home", "window-SettingsWindow" ...: the picture is "NN-name.png".
    std::string name;
    std::filesystem::path picture;
    // Why the stop was not reached or its picture not saved; empty when it was.
    std::string problem;

    bool Reached() const { return problem.empty(); }
};

// What the game asked for during the tour and did not find, each name once, sorted.
struct TourMissing {
    std::set<std::string> templates;
    std::set<std::string> texts;
    std::set<std::string> sprites;
    std::set<std::string> audioClips;
    std::set<std::string> skeletons;
    std::set<std::string> animations;
    // "<bundle>/<asset>".
    std::set<std::string> bundleAssets;

    bool Empty() const;
    // One line per name: "sprite Icons/Gold", "text menu_store" ...
    std::vector<std::string> Lines() const;
};

struct TourReport {
    std::vector<TourStop> stops;
    TourMissing missing;

    // The stops in order, then what was missing: the text of "tour.txt".
    std::string Text() const;
};

class Tour {
public:
    static constexpr const char* kReportFile = "tour.txt";

    struct Hooks {
        // One frame of the client.
        std::function<void()> step;
        // Draws the current frame and saves it as a PNG picture; false with the reason.
        std::function<bool(const std::filesystem::path& file, std::string& error)> savePicture;
        // Told at every stop reached, after its picture was saved, while it is still on screen.
        std::function<void(const TourStop& stop)> atStop;
    };

    // The longest wait for one thing the tour waits for (an answer of the server, a window to
    // settle); the tutorial's match may take longer as a whole.
    static constexpr std::chrono::seconds kWaitLimit{60};
    static constexpr std::chrono::seconds kTutorialLimit{240};

    // Runs the whole tour; the folder is created when missing. The report is also written there.
    static TourReport Run(const std::filesystem::path& folder, const Hooks& hooks);
};

}  // namespace Ornavel::Core
