#pragma once
#include <string>

namespace Ornavel {

// The server's switch and timing of the team battle events, a part of the server settings.
class BattleEventSettings {
public:
    BattleEventSettings() = default;
    BattleEventSettings(bool enable, int minMatchesBeforeRegistration, int timeBeforeMatchesEnd)
        : Enable(enable),
          MinMatchesBeforeRegistration(minMatchesBeforeRegistration),
          TimeBeforeMatchesEnd(timeBeforeMatchesEnd) {}

    // "[BattleEventSettings] Enable: {0}, MinMatchesBeforeRegistration: {1}, TimeBeforeMatchesEnd: {2}".
    std::string ToString() const;

    bool Enable = false;
    // Ended matches the player needs before events are offered.
    int MinMatchesBeforeRegistration = 0;
    // Seconds before the event's end after which no new event match may start.
    int TimeBeforeMatchesEnd = 0;
};

}  // namespace Ornavel
