#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/match/E_ChipType.h"

namespace Ornavel {

// The tuning asset of a kind of match ("MatchSettings/MatchSettings", and
// "MatchSettings/MatchSettings_EventCategory_1" for battle-event matches).
//
// Settings are checked when they are read: a board drawn from fewer than three ordinary kinds
// would be redrawn for ever (every board has a line or no move), so such settings are refused
// with a readable reason instead of being handed to the board.
class MatchSettings {
public:
    // Answers whether the board has a chip template for a kind.
    using TemplateCheck = std::function<bool(Game::E_ChipType)>;

    MatchSettings(int roundMax, float roundTime, bool luckyChipEnabled,
                  std::vector<Game::E_ChipType> availableChipTypes);

    // Reads the asset's JSON text ({"roundMax": 5, "roundTime": 60, "luckyChipEnabled": true,
    // "availableChipTypes": [0, 1, 2, ...]}) and validates it. On failure returns nothing and
    // sets `error`.
    static std::optional<MatchSettings> Parse(std::string_view json, std::string& error,
                                              const TemplateCheck& hasTemplate = {});

    // Empty when the settings can run a match; otherwise the reason they cannot. With a template
    // check, every kind must also have a template.
    std::string Validate(const TemplateCheck& hasTemplate = {}) const;

    int RoundMax() const { return roundMax_; }
    float RoundTime() const { return roundTime_; }
    bool LuckyChipEnabled() const { return luckyChipEnabled_; }
    // The board's kinds, buff kinds included, in the order the board uses them.
    const std::vector<Game::E_ChipType>& AvailableChipTypes() const { return availableChipTypes_; }

private:
    int roundMax_;
    float roundTime_;
    bool luckyChipEnabled_;
    std::vector<Game::E_ChipType> availableChipTypes_;
};

}  // namespace Ornavel
