/*
 * Reads match settings from JSON text and lets them out only if a match can be played with them.
 * Parse checks the shape and number ranges of each field it knows, builds the object, and then has
 * Validate judge the values. The first problem found stops the work and is described in the error
 * text, with no settings returned.
 */
#include "game/rules/MatchSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "data/match/Config.h"

namespace Ornavel {

using Game::E_ChipType;

// Checks nothing itself; Parse calls Validate on the object before returning it.
MatchSettings::MatchSettings(int roundMax, float roundTime, bool luckyChipEnabled,
                             std::vector<E_ChipType> availableChipTypes)
    : roundMax_(roundMax),
      roundTime_(roundTime),
      luckyChipEnabled_(luckyChipEnabled),
      availableChipTypes_(std::move(availableChipTypes)) {}

namespace {

// The asset is an object of lists of numbers; fields it does not read may hold more, but no
// settings text needs anything near this depth. Deeper text is refused while it is read, so
// nothing later walks it recursively (printing a value, comparing it) and exhausts the stack.
constexpr int kMaxDepth = 64;

// A JSON integer as a 32-bit int; false when it does not fit, so that 4294967297 is refused
// instead of wrapping to 1.
bool ToInt(const nlohmann::json& value, int& out) {
    // Unsigned values are compared in their own type first. Read as a signed 64-bit number,
    // 18446744073709551615 would become -1 and pass the range test below.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return false;
        out = static_cast<int>(number);
        return true;
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(number);
    return true;
}

}  // namespace

std::optional<MatchSettings> MatchSettings::Parse(std::string_view json, std::string& error,
                                                  const TemplateCheck& hasTemplate) {
    bool tooDeep = false;
    // Once the limit is passed the flag stays set, so the callback refuses everything that follows
    // as well.
    const nlohmann::json::parser_callback_t limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t,
                                                                    nlohmann::json&) {
        if (depth > kMaxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which is tested below.
    const nlohmann::json root = nlohmann::json::parse(json, limitDepth, false);
    // Tested before the shape of the root, since refused parts are dropped and the text could
    // otherwise be reported as not being an object.
    if (tooDeep) {
        error = "MatchSettings: nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    if (root.is_discarded() || !root.is_object()) {
        error = "MatchSettings: not a JSON object";
        return std::nullopt;
    }
    // A missing field keeps the value set here. Validate refuses a roundMax or roundTime of 0 and
    // an empty list of kinds, so luckyChipEnabled is the only field that may be left out.
    int roundMax = 0;
    float roundTime = 0.0f;
    bool luckyChipEnabled = false;
    std::vector<E_ChipType> kinds;
    if (auto it = root.find("roundMax"); it != root.end()) {
        // A value written as 3.0 is a floating-point number in JSON terms and is refused; it has
        // to be written as 3.
        if (!it->is_number_integer()) {
            error = "MatchSettings: roundMax is not an integer";
            return std::nullopt;
        }
        if (!ToInt(*it, roundMax)) {
            error = "MatchSettings: roundMax " + it->dump() + " is out of range";
            return std::nullopt;
        }
    }
    if (auto it = root.find("roundTime"); it != root.end()) {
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
            int number = 0;
            if (!ToInt(kind, number)) {
                error = "MatchSettings: availableChipTypes holds " + kind.dump() +
                        ", out of range for a chip kind";
                return std::nullopt;
            }
            // Only the number's range is known at this point; whether it names a chip kind is
            // decided in Validate.
            kinds.push_back(static_cast<E_ChipType>(number));
        }
    }
    MatchSettings settings(roundMax, roundTime, luckyChipEnabled, std::move(kinds));
    // An empty text means valid, so a successful parse also clears whatever the caller's error
    // string held.
    error = settings.Validate(hasTemplate);
    if (!error.empty())
        return std::nullopt;
    return settings;
}

std::string MatchSettings::Validate(const TemplateCheck& hasTemplate) const {
    if (roundMax_ < 1)
        return "MatchSettings: roundMax must be at least 1, not " + std::to_string(roundMax_);
    // The comparison is negated so that a NaN, for which every ordering test is false, is refused
    // together with zero and negative times. Infinity is caught by the second test.
    if (!(roundTime_ > 0.0f) || !std::isfinite(roundTime_))
        return "MatchSettings: roundTime must be a positive number of seconds";
    std::vector<E_ChipType> ordinary;
    for (E_ChipType kind : availableChipTypes_) {
        if (!Game::IsDefined(kind) || kind == E_ChipType::None)
            return "MatchSettings: " + std::to_string(static_cast<int>(kind)) + " is not a chip kind";
        // An empty check accepts all kinds. Otherwise each listed kind needs its template, buff
        // kinds included.
        if (hasTemplate && !hasTemplate(kind))
            return "MatchSettings: no chip template for kind " + Game::ToString(kind);
        // Buff chips and the kind the Parrot buff adds are allowed in the list but do not count
        // towards the minimum of three.
        const bool isOrdinary =
            !Game::Config::IsBuffChipType(kind) && kind != Game::Config::PARROT_BUFF_ADD_CHIP_TYPE;
        // The linear search keeps each kind once: a list holding one ordinary kind twice and
        // another once counts 2 and is refused.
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
