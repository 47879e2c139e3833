/*
 * Builds the preference keys that carry an id or an alias. The same argument gives the same text
 * on each call, which is what lets a value written in one session be found in the next.
 */
#include "data/topics/DataPreferenceKeys.h"

namespace Ornavel {
namespace {

// No id gives empty text, while an id of 0 gives "0", so the two never share a key.
std::string IdText(std::optional<int> id) {
    return id ? std::to_string(*id) : std::string();
}

}  // namespace

std::string DataPreferenceKeys::StuffIsNew(int stuffTypeId) {
    return "stuff_is_new_" + std::to_string(stuffTypeId);
}

std::string DataPreferenceKeys::ChestIsNew(int chestTypeId) {
    return "chest_is_new_" + std::to_string(chestTypeId);
}

std::string DataPreferenceKeys::SkinIsNew(int skinId) {
    return "skin_is_new_" + std::to_string(skinId);
}

// The prefix names the kind, so emotion 5 and frame 5 keep separate marks.
std::string DataPreferenceKeys::EmotionIsNew(int emotionId) {
    return "emotion_is_new_" + std::to_string(emotionId);
}

std::string DataPreferenceKeys::FrameIsNew(int frameId) {
    return "frame_is_new_" + std::to_string(frameId);
}

std::string DataPreferenceKeys::ShellIsNew(int shellId) {
    return "shell_is_new_" + std::to_string(shellId);
}

std::string DataPreferenceKeys::LocationIsNew(int locationId) {
    return "location_is_new_" + std::to_string(locationId);
}

std::string DataPreferenceKeys::ShipRememberStuffTypeId(int shipTypeId) {
    return "ship_type_id_" + std::to_string(shipTypeId) + "_remember_stuff_type_id";
}

std::string DataPreferenceKeys::PiggyBankLastChanceShown(int piggyBankId) {
    return "piggy_bank_" + std::to_string(piggyBankId) + "_last_chance_shown";
}

// Differs from the last-chance key only in its ending, so the two marks of one piggy bank are
// stored independently.
std::string DataPreferenceKeys::PiggyBankCanBuyShown(int piggyBankId) {
    return "piggy_bank_" + std::to_string(piggyBankId) + "_can_buy_shown";
}

std::string DataPreferenceKeys::PlayerComplained(std::string_view alias) {
    // The view is copied into a string first so that it can be joined with +.
    return "player_" + std::string(alias) + "_complained";
}

std::string DataPreferenceKeys::BattleSeasonStartShowed(std::optional<int> battleSeasonInfoId) {
    return "battle_season_start_showed_" + IdText(battleSeasonInfoId);
}

std::string DataPreferenceKeys::BattleSeasonSaleEndTime(std::optional<int> battleSeasonId) {
    // Id 4 gives "battle_season_id_4_sale_end_time"; without an id the two underscores meet, as in
    // "battle_season_id__sale_end_time".
    return "battle_season_id_" + IdText(battleSeasonId) + "_sale_end_time";
}

std::string DataPreferenceKeys::BattleEventSelectedBotId(std::optional<int> battleEventTypeId) {
    return "battle_event_selected_bot_id_" + IdText(battleEventTypeId);
}

}  // namespace Ornavel
