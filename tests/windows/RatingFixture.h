/*
 * Gives the rating and profile tests a known world to start from and builds the JSON that the fake
 * server answers with. The set-up writes into the shared data store and clock, so it first clears
 * what an earlier test left there, and the tear-down clears it again before the base fixture ends.
 * Client clock and server date start at the same moment, and time then moves by frames. The
 * expected strings in the tests come from the texts and ranks set here, so changing one means
 * changing the other.
 */
#pragma once
// The rating and profile window tests' common ground: the windows' fixture over the reward
// catalogue (the player "Corsair#9"), a season of four ranks, the server clock set, the rating
// caches forgotten, and the texts of both windows with their placeholders visible.
#include <memory>
#include <string>
#include <vector>

#include "RewardFixture.h"
#include "ServerWindowFixture.h"
#include "core/time/TimeManager.h"
#include "data/events/BattleEvent.h"
#include "data/DataManager.h"
#include "data/seasons/Season.h"
#include "engine/assets/Resources.h"

namespace WindowsTest {

inline constexpr const char* kOwnAlias = "Corsair#9";

// One entry a line, key and text parted by " ~ ". The tests compare whole strings, so
// "search_opponent_rating" with 17 has to read "Place 17". The numbers in the rank names match the
// four ranks made in SetUp.
inline constexpr const char* kRatingTexts =
    "button_update ~ Update\n"
    "left_seconds ~ {0} s\n"
    "window_rating_last_update ~ World at {0}\n"
    "battle_event_rating_window_last_update ~ Event at {0}\n"
    "player_level_number_short ~ L{0}\n"
    "time_left ~ {0} left\n"
    "left_hours ~ {0} h\n"
    "left_minutes ~ {0} min\n"
    "search_opponent_rating ~ Place {0}\n"
    "rank_name_1 ~ Cabin boy\n"
    "rank_name_2 ~ Bosun\n"
    "rank_name_3 ~ Mate\n"
    "rank_name_4 ~ Captain\n"
    "window_message_title ~ Message\n"
    "window_confirm_complain ~ Report {0}?\n"
    "window_complain_message ~ Reported\n"
    "ship_type_name_3 ~ Brig\n"
    "ship_type_name_5 ~ Frigate\n"
    "ship_name_level ~ {0} level {1}\n";

// Reaches the rating caches, which only the store's own operations assign, to forget them
// between tests. Never instantiated.
struct RatingCacheAccess : Ornavel::ApplicationTopic, Ornavel::BattleEventTopic {
    static void Forget(Ornavel::DataManager& store) {
        // Naming a protected member through the derived struct passes the access check, while the
        // resulting pointer belongs to the base class and can therefore be applied to the store
        // itself.
        auto& world = static_cast<Ornavel::ApplicationTopic&>(store);
        (world.*(&RatingCacheAccess::worldUserPlaces_)).clear();
        (world.*(&RatingCacheAccess::myRatingPlaces_)).clear();
        world.*(&RatingCacheAccess::lastUpdateWorldUserPlacesDateTime_) = Base::DateTime();
        auto& event = static_cast<Ornavel::BattleEventTopic&>(store);
        (event.*(&RatingCacheAccess::battleEventWorldUserPlaces_)).clear();
        (event.*(&RatingCacheAccess::battleEventMyRatingUserPlaces_)).clear();
        // Lists, time stamp and event id are cleared together, so no stamp is left to vouch for
        // lists that are gone.
        event.*(&RatingCacheAccess::battleEventLastUpdateUserPlacesDateTime_) = Base::DateTime();
        (event.*(&RatingCacheAccess::battleEventUserPlacesEventId_)).reset();
    }
};

class RatingFixture : public ServerWindowFixture {
protected:
    static inline const Base::DateTime kNow{2026, 7, 14, 12, 0, 0};

    void RegisterExtras() override { RegisterItemViews(); }

    // The store is shared between tests, so the caches are forgotten before the season is set and
    // a window opens.
    void SetUp() override {
        ServerWindowFixture::SetUp();
        SetTexts(kRatingTexts);
        catalogue_ = std::make_unique<RewardCatalogue>();
        Ornavel::DataManager& store = *Ornavel::DataManager::Instance();
        RatingCacheAccess::Forget(store);
        // Bands of 100 points without gaps: 99 is still rank 1 and 100 is rank 2. Rank 2 has no
        // reward and rank 3 has two, which the season page test relies on.
        Ornavel::SeasonInfo::RankMap ranks;
        ranks.Set(1, std::make_shared<Ornavel::Rank>(1, 0, 99, 5, 50, Items{Gold(10)}));
        ranks.Set(2, std::make_shared<Ornavel::Rank>(2, 100, 199, 5, 80, Items{}));
        ranks.Set(3, std::make_shared<Ornavel::Rank>(3, 200, 299, 5, 80, Items{Gold(30), Gold(5)}));
        ranks.Set(4, std::make_shared<Ornavel::Rank>(4, 300, 399, 5, 80, Items{Gold(50)}));
        // The season ends 3725 seconds after kNow, that is 1 hour, 2 minutes and 5 seconds.
        store.SetSeasonInfo(std::make_shared<Ornavel::SeasonInfo>(
            4, ranks, kNow - Base::TimeSpan::FromSeconds(50), kNow + Base::TimeSpan::FromSeconds(3725)));
        for (int rank = 1; rank <= 4; ++rank) {
            Engine::Resources::RegisterSprite("RankCup2Icons/RankCup2Icon_" + std::to_string(rank), 40 + rank,
                                              40);
        }
        // The client's clock and the date of the replies are set to the same time, so the first
        // reply does not make the clock jump.
        Ornavel::Core::TimeManager::Instance()->SetNetworkDateTime(kNow);
        SetServerClock(0);
    }

    // The server's replies set the client's clock: each answers with kNow + `seconds` (under a
    // minute).
    void SetServerClock(int seconds) {
        // Pads to two digits, so 5 gives "12:00:05". The weekday and date are those of kNow.
        server_.SetDate(std::string("Tue, 14 Jul 2026 12:00:") + (seconds < 10 ? "0" : "") + std::to_string(seconds) +
                        " GMT");
    }
    // Empties the store before the base fixture is torn down, so that neither lists nor a battle
    // event reach the next test.
    void TearDown() override {
        Ornavel::DataManager& store = *Ornavel::DataManager::Instance();
        RatingCacheAccess::Forget(store);
        store.SetBattleEvent(nullptr);
        catalogue_.reset();
        ServerWindowFixture::TearDown();
    }

    static Base::DateTime Now() { return Ornavel::Core::TimeManager::Instance()->NetworkDateTime(); }

    // Whole seconds of the server clock, at one frame a second.
    void RunSeconds(int seconds) {
        // The usual frame length is put back afterwards, so later single steps do not each take a
        // second.
        const float frame = runner.FrameSeconds();
        runner.SetFrameSeconds(1.0f);
        runner.RunFrames(seconds);
        runner.SetFrameSeconds(frame);
    }

    std::unique_ptr<RewardCatalogue> catalogue_;
};

// {"place":..,...} of the world list.
inline std::string WorldPlace(int place, const std::string& alias, int points, bool premium,
                              bool online = false) {
    // The level is 10 plus the place, so place 1 has level 11 and place 40 has level 50. The alias
    // goes in unescaped and must not contain quotes or backslashes.
    return R"({"place":)" + std::to_string(place) + R"(,"alias":")" + alias + R"(","nickname":"N-)" + alias +
           R"(","level":)" + std::to_string(10 + place) + R"(,"rank_points":)" + std::to_string(points) +
           R"(,"online":)" + (online ? "true" : "false") + R"(,"premium_available":)" +
           (premium ? "true" : "false") + "}";
}

// Event records carry "points" and a team instead of rank points. Level, online and premium are
// the same for each.
inline std::string EventPlace(int place, const std::string& alias, int points, int team) {
    return R"({"place":)" + std::to_string(place) + R"(,"alias":")" + alias + R"(","nickname":"N-)" + alias +
           R"(","level":3,"points":)" + std::to_string(points) + R"(,"team":)" + std::to_string(team) +
           R"(,"online":false,"premium_available":true})";
}

// The body of both rating replies: the top of the list and the places around the player. An empty
// vector gives "[]".
inline std::string Lists(const std::vector<std::string>& places, const std::vector<std::string>& beside) {
    const auto join = [](const std::vector<std::string>& rows) {
        std::string text;
        for (const std::string& row : rows) {
            // The comma goes before each row except the first.
            text += (text.empty() ? "" : ",") + row;
        }
        return "[" + text + "]";
    };
    return R"({"places":)" + join(places) + R"(,"beside_places":)" + join(beside) + "}";
}

}  // namespace WindowsTest
