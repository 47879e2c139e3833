// Experience and levels on the server: the world's experience table is the client's, experience
// granted by any reward moves the account's level by it, a broken table stops the server at start;
// and the world rating lists every account, with who is online.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/player/UserLevel.h"
#include "server/core/Accounts.h"
#include "server/core/GameServer.h"
#include "server/core/World.h"
#include "server/inventory/Grant.h"
#include "server/progress/Progress.h"
#include "server/progress/ProgressWorld.h"
#include "server/shop/ShopWorld.h"
#include "tests/server/ProgressFixture.h"

namespace {

using namespace ServerTests;
using namespace Ornavel::Server;
using Progress::ProgressWorld;

class Levels : public ::testing::Test {
protected:
    ProgressServer server;
    ProgressServer::Player player = server.NewPlayer();

    const ProgressWorld& World() const { return server.GetWorld().Get<ProgressWorld>(); }

    void GrantExp(const ProgressServer::Player& who, int count) {
        Response::ReceivedItem item;
        item.type = 5;
        item.count = count;
        server.WithCall(who.id, [&](Call& call) { GrantItems(call, {item}); });
    }
    nlohmann::json Info(ProgressServer::Player& who) { return server.Get(who, "user/info").data["info"]; }
    int LevelAchievement(ProgressServer::Player& who) {
        const auto reply = server.Get(who, "user/achievements");
        EXPECT_EQ(reply.code, 200) << reply.message;
        for (const auto& achievement : reply.data["achievements"])
            if (achievement["type_id"] == 6) return achievement["current_value"].get<int>();
        return -1;
    }
};

TEST_F(Levels, TheWorldsTableIsTheClients) {
    const auto& table = World().levels.max_exp;
    const auto& client = Ornavel::UserLevel::UserLevels();
    ASSERT_EQ(table.size(), client.Count());
    std::size_t i = 0;
    for (const auto& [level, row] : client) EXPECT_EQ(table[i++], row.maxExp) << "level " << level;

    // Totals at the edges of levels, past the last, and below the first.
    for (const int exp : {-5, 0, 7, 8, 16, 17, 30, 224, 6942828, 6942829, 7035982, 7035983, 100000000}) {
        const int expected = exp < 0 ? 1 : Ornavel::UserLevel::GetUserLevel(exp).level;
        EXPECT_EQ(World().LevelOf(exp), expected) << "exp " << exp;
    }
    EXPECT_EQ(World().LevelOf(7035983), 220) << "past the table the level stays at the last";
}

TEST_F(Levels, GrantedExperienceRaisesTheLevelAndItsAchievement) {
    struct Step {
        int grant;
        int exp;
        int level;
    };
    // 30 from 0 crosses three levels at once; 0 changes nothing; 4 stays within level 4 (27 to 37);
    // 4 more reaches 38, level 5; a grant past the table's end stops at level 220.
    const Step steps[] = {{30, 30, 4}, {0, 30, 4}, {4, 34, 4}, {4, 38, 5}, {8000000, 8000038, 220}};
    for (const auto& step : steps) {
        GrantExp(player, step.grant);
        const auto info = Info(player);
        EXPECT_EQ(info["exp"], step.exp) << "after +" << step.grant;
        EXPECT_EQ(info["level"], step.level) << "after +" << step.grant;
        EXPECT_EQ(LevelAchievement(player), step.level) << "after +" << step.grant;
    }
}

TEST_F(Levels, ALevelOpensTheShipsThatNeedIt) {
    // A ship class that needs level 3: refused at level 2, no longer for the level at level 3.
    const auto& ships = server.GetWorld().Get<ShopWorld>().shipTypes;
    const auto needing3 = std::find_if(ships.begin(), ships.end(), [](const auto& s) { return s.min_user_level == 3; });
    ASSERT_NE(needing3, ships.end());
    Ornavel::Server::Accounts::Credit(server.GetStore(), player.id, 1, 1000000);
    for (int stuff = 2; stuff <= 4; ++stuff) Ornavel::Server::Accounts::Credit(server.GetStore(), player.id, stuff, 1000000);
    GrantExp(player, 8);
    const std::string type = std::to_string(needing3->id);
    EXPECT_EQ(server.Post(player, "ship/create", {{"ship_type_id", type}}).code, 643);
    GrantExp(player, 9);
    ASSERT_EQ(Info(player)["level"], 3);
    EXPECT_NE(server.Post(player, "ship/create", {{"ship_type_id", type}}).code, 643);
}

TEST(LevelTable, ABrokenTableStopsTheServerAtStart) {
    struct Case {
        const char* table;
        const char* named;
    };
    const Case cases[] = {
        {R"({"max_exp": []})", "levels.json max_exp: at least one level"},
        {R"({"max_exp": [0, 8]})", "levels.json max_exp[0]"},
        {R"({"max_exp": [8, 17, 17, 38]})", "levels.json max_exp[2]"},
        {R"({"max_exp": [8, 17, 12]})", "levels.json max_exp[2]"},
        // The world's ships need up to level 20.
        {R"({"max_exp": [8, 17, 27]})", "past the table's 3 levels"},
    };
    for (const auto& c : cases) {
        TestSupport::TempFolder world{"ornavel-levels-world"};
        TestSupport::TempFolder data{"ornavel-levels-data"};
        std::filesystem::copy(DefaultWorldFolder(), world.Path(), std::filesystem::copy_options::recursive);
        std::ofstream(world.Path() / "levels.json") << c.table;
        GameServerOptions options;
        options.dataFolder = data.Path();
        options.worldFolder = world.Path();
        options.log = false;
        Clock clock(TestAnchor());
        try {
            GameServer refused(options, clock);
            ADD_FAILURE() << c.table << " was accepted";
        } catch (const WorldError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << c.table << ": " << error.what();
        }
    }
}

class Rating : public Levels {};

TEST_F(Rating, TheWorldRatingListsEveryAccountAndWhoIsOnline) {
    // A player who won, one who has never played this season, and the player asking.
    auto winner = server.NewPlayer();
    auto idle = server.NewPlayer();
    Progress::MatchOutcome win;
    win.matchType = 1;
    win.won = true;
    win.roundsPlayed = 1;
    win.rankPointsDelta = 25;
    win.userId = winner.id;
    server.WithCall(winner.id, [&](Call& call) { Progress::OnMatchEnded(call, win); });
    server.Get(winner, "user/info");  // the winner is active now; `idle` never asked anything
    GrantExp(idle, 30);

    auto places = server.Get(player, "ranking/world_user_places");
    ASSERT_EQ(places.code, 200) << places.message;
    const auto& top = places.data["places"];
    ASSERT_EQ(top.size(), 3u) << top.dump();
    EXPECT_EQ(top[0]["rank_points"], 25);
    EXPECT_EQ(top[0]["place"], 1);
    EXPECT_TRUE(top[0]["online"].get<bool>());
    // The two at 0 points share place 2, oldest account first.
    EXPECT_EQ(top[1]["place"], 2);
    EXPECT_EQ(top[2]["place"], 2);
    EXPECT_TRUE(top[1]["online"].get<bool>()) << "the player asking";
    EXPECT_FALSE(top[2]["online"].get<bool>()) << "a player who never sent a request";
    EXPECT_EQ(top[2]["level"], 4) << "the level of the idle player's experience";
    EXPECT_EQ(top[2]["alias"], Info(idle)["alias"]);
    ASSERT_EQ(places.data["beside_places"].size(), 3u);

    // Five minutes without a request and the winner is no longer online.
    server.GetClock().Advance(std::chrono::seconds(Progress::kOnlineSeconds + 1));
    places = server.Get(player, "ranking/world_user_places");
    EXPECT_FALSE(places.data["places"][0]["online"].get<bool>());
    EXPECT_TRUE(places.data["places"][1]["online"].get<bool>());
}

}  // namespace
