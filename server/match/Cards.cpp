/*
 * Builds the cards of bots and turns any card, a player's or a bot's, into the Side the judge
 * works with. PvpBot draws a card near the player's from a seed, while EventBot reads a fixed
 * record and draws nothing. Both set the card's level first, then let BotShip fill in ship, skin
 * and hit points, and finally derive the strength that BotRound draws from.
 */
#include "server/match/Cards.h"

#include <algorithm>

#include "server/core/World.h"
#include "server/shop/ShipRules.h"
#include "server/shop/ShopWorld.h"

namespace Ornavel::Server::Match {

using Network::Response::PlayerInfo;

// The first 53 or 54 in the list decides, so a skin with both gets the share of whichever comes
// first; with neither, the share is 0.2.
float HeartHpPercent(const std::vector<int>& skinProperties) {
    for (int p : skinProperties) {
        if (p == 53) return 0.3f;
        if (p == 54) return 0.4f;
    }
    return 0.2f;
}

Side SideOf(const World& world, const PlayerInfo& card) {
    Side side;
    side.isBot = card.is_bot;
    side.maxHp = std::max(1, card.max_hp);
    // A ship type missing from the catalogue leaves both modifiers at Side's defaults.
    if (const auto* ship = world.Get<ShopWorld>().Ship(card.ship.type_id)) {
        side.attackModifier = Shop::ShipStat(ship->attack, card.ship.level);
        side.defenseModifier = Shop::ShipStat(ship->defense, card.ship.level);
    }
    side.heartHpPercent = HeartHpPercent(card.skin.properties);
    return side;
}

namespace {

// Level 1 gets the base values. With a base of 17, 2 per level and a spread of 3, level 4 gives 23
// to 26, and the upper bound itself is never drawn.
BotStrength StrengthAt(const BotRules& rules, int level, float buffChance) {
    BotStrength s;
    s.attackMin = rules.attackMin + rules.attackPerLevel * (level - 1);
    s.attackMax = s.attackMin + rules.attackSpread;
    s.defenseMin = rules.defenseMin + rules.defensePerLevel * (level - 1);
    s.defenseMax = s.defenseMin + rules.defenseSpread;
    s.buffChance = buffChance;
    return s;
}

// The card's level must be set before the call, since it is added to the ship's hit points. A
// positive `max_hp` already on the card is kept, which is how an event's own "hp" wins.
void BotShip(const World& world, PlayerInfo& card, int shipTypeId, int skinTypeId, int shipLevel) {
    card.ship.id = 0;
    card.ship.type_id = shipTypeId;
    card.ship.level = std::max(1, shipLevel);
    card.ship.skin_id = 0;
    card.ship.type_skin_id = skinTypeId;
    card.skin.id = 0;
    card.skin.type_id = skinTypeId;
    const auto* ship = world.Get<ShopWorld>().Ship(shipTypeId);
    const int base = ship ? Shop::ShipHp(*ship, card.ship.level) : 100;
    if (card.max_hp <= 0) card.max_hp = base + card.level;
    card.bot_settings.hp = card.max_hp;
}

}  // namespace

SeatedBot PvpBot(const World& world, const PlayerInfo& player, std::uint64_t seed) {
    // The same seed gives the same bot only while the draws below keep their number and order; a
    // draw added in between changes all that follow.
    SeededRandom random(seed ^ 0x5EA7ED0B07ull);
    const BotRules& rules = world.Get<MatchWorld>().bot;
    SeatedBot bot;
    PlayerInfo& card = bot.card;
    card.is_bot = true;
    // Range leaves out its upper end, hence the + 1: a spread of 2 around level 10 gives 8 to 12.
    // Levels never drop below 1.
    card.level = std::max(1, player.level + random.Range(-rules.levelSpread, rules.levelSpread + 1));
    // The draw is taken modulo the list's size, so both lists need at least one entry.
    card.nickname = rules.nicknames[random.Next() % rules.nicknames.size()];
    card.country = rules.countries[random.Next() % rules.countries.size()];
    card.alias = "";
    card.premium_available = false;
    // A ship the bot's level allows, else the player's own class.
    std::vector<const Response::ShipType*> allowed;
    for (const auto& ship : world.Get<ShopWorld>().shipTypes)
        if (ship.min_user_level <= card.level) allowed.push_back(&ship);
    int shipType = player.ship.type_id;
    int skinType = player.ship.type_skin_id;
    if (!allowed.empty()) {
        const Response::ShipType* ship = allowed[random.Next() % allowed.size()];
        shipType = ship->id;
        skinType = ship->def_type_skin_id;
    }
    // The bot's ship takes the level of the player's ship, not one drawn for the bot.
    BotShip(world, card, shipType, skinType, player.ship.level);
    card.season = player.season;
    // Moves the rank by -20 to 20 and stops at 0, so a player with 5 points meets a bot with 0 to
    // 25.
    card.season.rank_points = std::max(0, player.season.rank_points + random.Range(-20, 21));
    card.season.world_rating = 0;
    card.season.win_streak = 0;
    // The bot shows type 1 of each cosmetic the player has chosen and none where the player has
    // none.
    card.frame_type_id = player.frame_type_id > 0 ? 1 : 0;
    card.emotion_type_id = player.emotion_type_id > 0 ? 1 : 0;
    card.shell_type_id = player.shell_type_id > 0 ? 1 : 0;
    card.location_type_id = player.location_type_id > 0 ? 1 : 0;
    bot.strength = StrengthAt(rules, card.level, rules.buffChance);
    return bot;
}

SeatedBot EventBot(const World& world, const nlohmann::json& setting, int shipLevel) {
    SeatedBot bot;
    PlayerInfo& card = bot.card;
    card.is_bot = true;
    card.level = std::max(1, setting.value("level", 1));
    card.nickname = setting.value("nickname", std::string());
    card.country = setting.value("country", std::string());
    // A missing "hp" stays 0, which makes BotShip work the hit points out from ship and level.
    card.max_hp = setting.value("hp", 0);
    BotShip(world, card, setting.value("ship_type_id", 0), setting.value("skin_type_id", 0), shipLevel);
    card.frame_type_id = card.emotion_type_id = card.shell_type_id = card.location_type_id = 1;
    const BotRules& rules = world.Get<MatchWorld>().bot;
    bot.strength = StrengthAt(rules, card.level, rules.eventBuffChance);
    return bot;
}

}  // namespace Ornavel::Server::Match
