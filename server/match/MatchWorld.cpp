/*
 * Turns matches.json into the MatchWorld that the match handlers read their rules from, and checks
 * the result for values a match cannot be played with. LoadMatchSection reads the file, FromJson
 * fills a MatchWorld whose defaults stand wherever a scalar field is absent, and the result is put
 * into the world. Check is a separate step that returns the first problem as text, so a section
 * can be loaded and still be refused by it.
 */
#include "server/match/MatchWorld.h"

#include <stdexcept>

#include "platform/JsonRecord.h"
#include "server/core/World.h"

namespace Ornavel::Server::Match {

using Network::Response::ReceivedItem;

namespace {

// An absent or null list gives no items. Anything else must convert as a whole, and the error
// names the place it came from, such as "rewards.win".
std::vector<ReceivedItem> Items(const nlohmann::json& j, const std::string& where) {
    std::vector<ReceivedItem> items;
    if (j.is_null()) return items;
    if (auto error = Platform::Json::ReadValue(j, items))
        throw std::runtime_error("matches.json: " + where + ": " + *error);
    return items;
}

// Anything but an object gives three empty lists, and an outcome left out of the object gives an
// empty list for that outcome.
OutcomeRewards Outcomes(const nlohmann::json& j, const std::string& where) {
    OutcomeRewards r;
    if (!j.is_object()) return r;
    r.win = Items(j.value("win", nlohmann::json()), where + ".win");
    r.draw = Items(j.value("draw", nlohmann::json()), where + ".draw");
    r.loss = Items(j.value("loss", nlohmann::json()), where + ".loss");
    return r;
}

template <class T>
T Field(const nlohmann::json& j, const char* name, T fallback) {
    // An absent name keeps the fallback, and so does a `j` that is not an object, since contains
    // is then false. A name present with null is not absent: its conversion fails and throws.
    if (!j.contains(name)) return fallback;
    try {
        return j.at(name).get<T>();
    } catch (const std::exception&) {
        throw std::runtime_error(std::string("matches.json: ") + name + " does not read");
    }
}

// Returns the first item that breaks a rule, or nothing when the list is empty or in order. Kinds
// run from 1 to 18, and a count of 0 is refused like a negative one.
std::optional<std::string> CheckItems(const std::vector<ReceivedItem>& items, const std::string& where) {
    for (const auto& item : items) {
        if (item.type < 1 || item.type > 18) return where + ": unknown item kind " + std::to_string(item.type);
        if (item.count <= 0) return where + ": a count must be positive";
    }
    return std::nullopt;
}

}  // namespace

MatchWorld MatchWorld::FromJson(const nlohmann::json& m) {
    if (!m.is_object()) throw std::runtime_error("matches.json: not an object");
    MatchWorld w;
    // Each field is its own fallback, so the defaults live in the struct alone: a file without
    // round_max keeps 3.
    w.roundMax = Field(m, "round_max", w.roundMax);
    w.eventRoundMax = Field(m, "event_round_max", w.eventRoundMax);
    w.botWaitSeconds = Field(m, "bot_wait_seconds", w.botWaitSeconds);
    w.searchJoinSeconds = Field(m, "search_join_seconds", w.searchJoinSeconds);
    w.roundWaitSeconds = Field(m, "round_wait_seconds", w.roundWaitSeconds);
    w.captchaEveryMatches = Field(m, "captcha_every_matches", w.captchaEveryMatches);
    w.captchaLifetimeSeconds = Field(m, "captcha_lifetime_seconds", w.captchaLifetimeSeconds);
    w.rewardMultiplier = Field(m, "reward_multiplier", w.rewardMultiplier);
    w.rewards = Outcomes(m.value("rewards", nlohmann::json()), "rewards");
    w.eventRewards = Outcomes(m.value("event_rewards", nlohmann::json()), "event_rewards");
    if (m.contains("rank_points")) {
        const auto& rp = m.at("rank_points");
        // The three points are read one by one, so {"win": 30} gives 30, 0 and -15.
        w.rankPointsWin = Field(rp, "win", w.rankPointsWin);
        w.rankPointsDraw = Field(rp, "draw", w.rankPointsDraw);
        w.rankPointsLoss = Field(rp, "loss", w.rankPointsLoss);
    }
    w.extraRewards = Items(m.value("extra_rewards", nlohmann::json()), "extra_rewards");
    if (m.contains("bot")) {
        const auto& b = m.at("bot");
        BotRules& r = w.bot;
        r.attackMin = Field(b, "attack_min", r.attackMin);
        r.attackSpread = Field(b, "attack_spread", r.attackSpread);
        r.attackPerLevel = Field(b, "attack_per_level", r.attackPerLevel);
        r.defenseMin = Field(b, "defense_min", r.defenseMin);
        r.defenseSpread = Field(b, "defense_spread", r.defenseSpread);
        r.defensePerLevel = Field(b, "defense_per_level", r.defensePerLevel);
        r.buffChance = Field(b, "buff_chance", r.buffChance);
        r.eventBuffChance = Field(b, "event_buff_chance", r.eventBuffChance);
        r.levelSpread = Field(b, "level_spread", r.levelSpread);
        r.nicknames = Field(b, "nicknames", r.nicknames);
        r.countries = Field(b, "countries", r.countries);
    }
    return w;
}

// The rules of this section need nothing from the other sections, so the world is not consulted.
std::optional<std::string> MatchWorld::Check(const World&) const { return Check(); }

std::optional<std::string> MatchWorld::Check() const {
    if (roundMax < 1 || eventRoundMax < 1) return "matches.json: a match needs at least one round";
    // The round wait must be at least 1 second, while the other two may be 0. A bot wait of 0
    // seats a bot at the first request for the opponent.
    if (botWaitSeconds < 0 || searchJoinSeconds < 0 || roundWaitSeconds < 1)
        return "matches.json: the waits must not be negative";
    if (captchaEveryMatches < 0) return "matches.json: captcha_every_matches must not be negative";
    if (rewardMultiplier < 0) return "matches.json: reward_multiplier must not be negative";
    // The lists are paired by pointer with the names used in the message, so they are not copied
    // for the check.
    for (const auto& [items, where] :
         {std::pair{&rewards.win, "rewards.win"}, {&rewards.draw, "rewards.draw"}, {&rewards.loss, "rewards.loss"},
          {&eventRewards.win, "event_rewards.win"}, {&eventRewards.draw, "event_rewards.draw"},
          {&eventRewards.loss, "event_rewards.loss"}, {&extraRewards, "extra_rewards"}})
        if (auto e = CheckItems(*items, std::string("matches.json: ") + where)) return e;
    if (bot.attackSpread < 1 || bot.defenseSpread < 1) return "matches.json: a bot's spread must be positive";
    if (bot.buffChance < 0 || bot.buffChance > 1 || bot.eventBuffChance < 0 || bot.eventBuffChance > 1)
        return "matches.json: a bot's buff chance lies between 0 and 1";
    // Both lists are empty by default, so the file has to supply them.
    if (bot.nicknames.empty() || bot.countries.empty()) return "matches.json: bots need nicknames and countries";
    return std::nullopt;
}

void LoadMatchSection(World& world) {
    try {
        // Check is not called here; this step only reads and stores.
        world.Put(MatchWorld::FromJson(world.ReadFile("matches.json")));
    } catch (const WorldError&) {
        // A WorldError passes through as it is, and the second handler turns other exceptions into
        // one, so the caller has a single type to catch.
        throw;
    } catch (const std::exception& e) {
        throw WorldError(e.what());
    }
}

}  // namespace Ornavel::Server::Match
