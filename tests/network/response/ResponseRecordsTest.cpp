// Every reply record against a reply that carries every key the protocol defines for it: reading
// and writing back must keep each key, its value and the protocol's field order, and add none.
// A field left out of a record, misnamed, mistyped or declared out of order shows up here.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "network/response/ResponseFixture.h"
#include "network/response/Achievement.h"
#include "network/response/catalogues/AchievementTypesBody.h"
#include "network/response/BattleEvent.h"
#include "network/response/catalogues/BattleEventType.h"
#include "network/response/BattleSeason.h"
#include "network/response/Body.h"
#include "network/response/CaptchaBody.h"
#include "network/response/Chest.h"
#include "network/response/catalogues/ChestTypesBody.h"
#include "network/response/CreateShipBody.h"
#include "network/response/catalogues/DailyLoginType.h"
#include "network/response/DailyQuest.h"
#include "network/response/DailyWin.h"
#include "network/response/catalogues/DailyWinTypesBody.h"
#include "network/response/catalogues/EmotionTypesBody.h"
#include "network/response/catalogues/FrameTypesBody.h"
#include "network/response/Gift.h"
#include "network/response/HolidayEvent.h"
#include "network/response/catalogues/LocationTypesBody.h"
#include "network/response/MatchRoundResult.h"
#include "network/response/PiggyBank.h"
#include "network/response/catalogues/PiggyBankTypesBody.h"
#include "network/response/PlayerInfo.h"
#include "network/response/Product.h"
#include "network/response/ReceivedItem.h"
#include "network/response/Season.h"
#include "network/response/SessionBody.h"
#include "network/response/SettingsInfoBody.h"
#include "network/response/catalogues/ShellTypesBody.h"
#include "network/response/catalogues/ShipTypesBody.h"
#include "network/response/catalogues/SkinTypesBody.h"
#include "network/response/SocialFriend.h"
#include "network/response/catalogues/StuffTypesBody.h"
#include "network/response/StuffsBody.h"
#include "network/response/UserGalleryBody.h"
#include "network/response/UserInfo.h"
#include "network/response/UserKeyBody.h"
#include "network/response/UserPlace.h"

namespace {

namespace Response = Ornavel::Network::Response;
using Json = nlohmann::ordered_json;

// Same keys in the same order, equal values; numbers compare by value, so a float field written
// back as 1.0 still matches the reply's 1.
void ExpectSameTree(const Json& expected, const Json& actual, const std::string& path) {
    if (expected.is_number() && actual.is_number()) {
        // The comparison has no tolerance, so a fixture number for a float field must be one that
        // survives being stored as a float and written back.
        EXPECT_EQ(expected.get<double>(), actual.get<double>()) << path;
        return;
    }
    // One side is made a std::string because type_name returns a char pointer, and two pointers
    // would be compared by address.
    ASSERT_EQ(expected.type_name(), std::string(actual.type_name())) << path;
    if (expected.is_object()) {
        // Both objects are walked in step, so position matters as well as name. The walk ends with
        // the shorter one, and the size check after it catches the rest: keys a, b, c against a, b
        // pass two rounds and then fail as 3 against 2.
        auto e = expected.begin();
        auto a = actual.begin();
        for (; e != expected.end() && a != actual.end(); ++e, ++a) {
            // After one slipped name the following pairs would all mismatch, so this object is
            // abandoned. The ASSERT returns from this call only, and the caller goes on with the
            // next sibling.
            ASSERT_EQ(e.key(), a.key()) << "field order or name at " << path;
            ExpectSameTree(e.value(), a.value(), path + "." + e.key());
        }
        EXPECT_EQ(expected.size(), actual.size()) << "field count at " << path << ": " << actual.dump();
    } else if (expected.is_array()) {
        // Must come before the loop, which indexes actual by the size of expected.
        ASSERT_EQ(expected.size(), actual.size()) << path;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ExpectSameTree(expected[i], actual[i], path + "[" + std::to_string(i) + "]");
    } else {
        EXPECT_EQ(expected, actual) << path;
    }
}

using ReadBack = std::optional<std::string> (*)(const std::string& text, Json& written);

// Each instance has the same signature whatever T is, so records of unrelated types can share one
// table of ReadBack pointers. On an error, written is left as the caller passed it.
template <class T>
std::optional<std::string> ReadAndWrite(const std::string& text, Json& written) {
    T record;
    if (auto error = Response::ReadBody(text, record))
        return error;
    written = Platform::Json::ToValue(record);
    return std::nullopt;
}

// The name is both the fixture to load and the label in a failure trace, so it has to match the
// fixture's file name.
struct Reply {
    const char* name;
    ReadBack readBack;
};

// The name is made from the bare argument, before Response:: is put in front: REPLY(SeasonBody)
// gives "SeasonBody" with &ReadAndWrite<Response::SeasonBody>, and its fixture is SeasonBody.json.
#define REPLY(T)                         \
    Reply {                              \
#T, &ReadAndWrite < Response::T> \
    }

// Both tests below run over this table, so a record is covered once it has a line here and a
// fixture of the same name.
const Reply kReplies[] = {
    REPLY(Body),
    REPLY(SettingsInfoBody),
    REPLY(UserKeyBody),
    REPLY(UserInfoBody),
    REPLY(UserGalleryBody),
    REPLY(UserGiftsBody),
    REPLY(UserProfileBody),
    REPLY(SessionBody),
    REPLY(CaptchaBody),
    REPLY(ReceivedItemsBody),
    REPLY(ShipTypesBody),
    REPLY(CreateShipBody),
    REPLY(UpgradeShipBody),
    REPLY(SkinTypesBody),
    REPLY(StuffTypesBody),
    REPLY(StuffsBody),
    REPLY(ChestTypesBody),
    REPLY(UserChestsBody),
    REPLY(FrameTypesBody),
    REPLY(EmotionTypesBody),
    REPLY(ShellTypesBody),
    REPLY(LocationTypesBody),
    REPLY(ProductsBody),
    REPLY(PiggyBankTypesBody),
    REPLY(PiggyBankBody),
    REPLY(DailyQuestsBody),
    REPLY(DailyQuestBody),
    REPLY(DailyWinTypesBody),
    REPLY(DailyWinBody),
    REPLY(DailyLoginTypesBody),
    REPLY(DailyLoginBody),
    REPLY(AchievementTypesBody),
    REPLY(AchievementsBody),
    REPLY(SeasonBody),
    REPLY(SeasonInfoBody),
    REPLY(SeasonRewardBody),
    REPLY(BattleSeasonBody),
    REPLY(BattleSeasonInfoBody),
    REPLY(BattleSeasonFinishBody),
    REPLY(BattleSeasonLastChanceBody),
    REPLY(HolidayEventBody),
    REPLY(BattleEventBody),
    REPLY(BattleEventTypeBody),
    REPLY(BattleEventInfoBody),
    REPLY(BattleEventRegistrationBody),
    REPLY(BattleEventFinishBody),
    REPLY(BattleEventWorldUserPlacesBody),
    REPLY(UserPlacesBody),
    REPLY(MatchNewBody),
    REPLY(MatchOpponentBody),
    REPLY(MatchRoundResultBody),
    REPLY(SocialFriendsBody),
};

#undef REPLY

TEST(ResponseRecords, EveryReplyKeepsEveryKeyInProtocolOrder) {
    for (const auto& reply : kReplies) {
        SCOPED_TRACE(reply.name);
        const std::string text = ResponseFixture(reply.name);
        Json written;
        const auto error = reply.readBack(text, written);
        ASSERT_FALSE(error.has_value()) << *error;
        // The text is parsed again without the record, so a key the record dropped is still
        // present on the expected side. The reply name starts the path shown in failures.
        ExpectSameTree(Json::parse(text), written, reply.name);
    }
}

// The same replies with their envelope missing and a record of another reply's shape in `data`:
// every key the record does not know is ignored, and every field stays at its initial value.
TEST(ResponseRecords, ForeignDataReadsAsInitialValues) {
    const std::string foreign = R"({"data":{"unrelated":{"x":[1,2]},"also":"ignored"},"extra":true})";
    for (const auto& reply : kReplies) {
        SCOPED_TRACE(reply.name);
        Json written;
        const auto error = reply.readBack(foreign, written);
        ASSERT_FALSE(error.has_value()) << *error;
        Json blank;
        // Reading an empty object gives the baseline, so the initial values of every record type
        // are compared without being listed here.
        ASSERT_FALSE(reply.readBack("{}", blank).has_value());
        EXPECT_EQ(written, blank);
        // The comparison above would also pass if both trees held the same wrong envelope, so
        // these three fields are checked by value. If a key were absent, the brackets would insert
        // a null, which equals none of the expected values.
        EXPECT_EQ(written["code"], 0);
        EXPECT_EQ(written["message"], "");
        EXPECT_EQ(written["salt2"], "");
    }
}

}  // namespace
