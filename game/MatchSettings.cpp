/*
 * Reads match settings from JSON text and decides whether a match can be played with them. Parsing
 * checks only the JSON type of each key it finds and leaves a default for a missing one; the
 * validation that follows judges the values themselves. Both report through a message, where an
 * empty string means success, and parsing hands out settings only after validation has passed.
 */
#include "game/MatchSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/Config.h"

namespace Ornavel {

using Game::E_ChipType;

MatchSettings::MatchSettings(int roundMax, float roundTime, bool luckyChipEnabled,
                             std::vector<E_ChipType> availableChipTypes)
    : roundMax_(roundMax),
      roundTime_(roundTime),
      luckyChipEnabled_(luckyChipEnabled),
      availableChipTypes_(std::move(availableChipTypes)) {}

std::optional<MatchSettings> MatchSettings::Parse(std::string_view json, std::string& error,
                                                  const TemplateCheck& hasTemplate) {
    // With exceptions switched off, malformed text gives a discarded value instead of a throw, so
    // the next test handles it together with a root that is not an object.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "MatchSettings: not a JSON object";
        return std::nullopt;
    }
    // These defaults stand for missing keys. Zero rounds, zero time and an empty kind list all
    // fail validation, so those keys are in effect required; only luckyChipEnabled may be left
    // out.
    int roundMax = 0;
    float roundTime = 0.0f;
    bool luckyChipEnabled = false;
    std::vector<E_ChipType> kinds;
    if (auto it = root.find("roundMax"); it != root.end()) {
        if (!it->is_number_integer()) {
            error = "MatchSettings: roundMax is not an integer";
            return std::nullopt;
        }
        roundMax = it->get<int>();
    }
    if (auto it = root.find("roundTime"); it != root.end()) {
        // Accepts both 60 and 60.5, whereas roundMax above refuses even 3.0 because that parses as
        // a floating-point number.
        if (!it->is_number()) {
            error = "MatchSettings: roundTime is not a number";
            return std::nullopt;
        }
        roundTime = it->get<float>();
    }
    if (auto it = root.find("luckyChipEnabled"); it != root.end()) {
        if (!it->is_boolean()) {
            error = "MatchSettings: luckyChipEnabled is not true or false";
            return std::nullopt;
        }
        luckyChipEnabled = it->get<bool>();
    }
    if (auto it = root.find("availableChipTypes"); it != root.end()) {
        if (!it->is_array()) {
            error = "MatchSettings: availableChipTypes is not a list";
            return std::nullopt;
        }
        for (const auto& kind : *it) {
            if (!kind.is_number_integer()) {
                error = "MatchSettings: availableChipTypes holds " + kind.dump() + ", not a chip kind number";
                return std::nullopt;
            }
            // The cast may produce a value outside the enum's named kinds; Validate rejects those.
            kinds.push_back(static_cast<E_ChipType>(kind.get<int>()));
        }
    }
    MatchSettings settings(roundMax, roundTime, luckyChipEnabled, std::move(kinds));
    // Assigned on success too, which clears any message the caller's string held before.
    error = settings.Validate(hasTemplate);
    if (!error.empty())
        return std::nullopt;
    return settings;
}

std::string MatchSettings::Validate(const TemplateCheck& hasTemplate) const {
    if (roundMax_ < 1)
        return "MatchSettings: roundMax must be at least 1, not " + std::to_string(roundMax_);
    // The negated comparison also catches NaN, for which a plain "<= 0" test would be false.
    // Infinity passes it and is stopped by the second test.
    if (!(roundTime_ > 0.0f) || !std::isfinite(roundTime_))
        return "MatchSettings: roundTime must be a positive number of seconds";
    std::vector<E_ChipType> ordinary;
    for (E_ChipType kind : availableChipTypes_) {
        if (!Game::IsDefined(kind) || kind == E_ChipType::None)
            return "MatchSettings: " + std::to_string(static_cast<int>(kind)) + " is not a chip kind";
        if (hasTemplate && !hasTemplate(kind))
            return "MatchSettings: no chip template for kind " + Game::ToString(kind);
        // Buff kinds and the parrot's added chip may be listed, but they do not count towards the
        // three kinds required below. A list of A, A, B and one buff leaves two ordinary kinds and
        // is refused.
        const bool isOrdinary =
            !Game::Config::IsBuffChipType(kind) && kind != Game::Config::PARROT_BUFF_ADD_CHIP_TYPE;
        if (isOrdinary && std::find(ordinary.begin(), ordinary.end(), kind) == ordinary.end())
            ordinary.push_back(kind);
    }
    // Counted without repeats: a kind listed twice is drawn more often but is still one kind.
    if (ordinary.size() < 3)
        return "MatchSettings: the board needs at least three different ordinary chip kinds, the settings "
               "list " +
               std::to_string(ordinary.size());
    return {};
}

}  // namespace Ornavel
