#pragma once
// The client's running copy of the player's lifetime statistics. Each account record the data
// store takes (`onUserInfoChanged`) replaces the counters with the server's figures; between two
// records the game's own events advance them, so that the rules read between two refreshes (ads,
// rate-app prompt, offer pacing, the player's match card, analytics) see current numbers.
// Nothing is written back: the server keeps its own figures.
//
// Only PvP and battle-event matches count (`Match::IsDailyQuestEnabled`). Counters add in 64 bits
// and stop at the 32-bit limits. The "today" counters are not reset at midnight: only the next
// account record or a wipe changes them besides the local increments.
//
// Placed in the permanent scene Main by its builder, before every reader of the same events, so
// that its handlers run first (subscriptions are called in order) and readers see updated
// counts. It lives for the whole run; it subscribes while enabled. Main thread only.
#include <memory>
#include <vector>

#include "base/DateTime.h"
#include "base/TimeSpan.h"
#include "core/scenes/SingletonComponent.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/player/BaseStatisticsData.h"
#include "data/player/PlayerStatistics.h"

namespace Ornavel {
class UserInfo;
class Match;
class Product;
class ReceivedItem;
class Season;
}  // namespace Ornavel

namespace Ornavel::Services {

class StorePurchase;

// The data store reads it through `PlayerStatistics`, whose source it names at start-up.
class StatisticsManager : public Core::SingletonComponent<StatisticsManager>, public PlayerStatistics {
public:
    using Core::SingletonComponent<StatisticsManager>::Existing;
    using Core::SingletonComponent<StatisticsManager>::Instance;

    int MatchesWon() const { return c_.matchesWon; }
    int MatchesLost() const { return c_.matchesLost; }
    int MatchesDraw() const { return c_.matchesDraw; }
    // Counted matches ended in this run of the application, whatever their outcome; never seeded.
    int CurrentMatchesEnded() const override { return c_.currentMatchesEnded; }
    int CurrentSeasonMatches() const { return c_.currentSeasonMatches; }
    // UTC.
    Base::DateTime CreateDate() const override { return c_.createDate; }
    int TotalSession() const { return c_.totalSession; }
    int TotalSessionToday() const { return c_.totalSessionToday; }
    int SpentGold() const { return c_.spentGold; }
    int SpentWood() const { return c_.spentWood; }
    int SpentCotton() const { return c_.spentCotton; }
    int SpentIron() const { return c_.spentIron; }
    float TotalInappPrice() const override { return c_.totalInappPrice; }
    int TotalInapp() const { return c_.totalInapp; }
    float TotalHardInappPrice() const { return c_.totalHardInappPrice; }
    int TotalHardInapp() const { return c_.totalHardInapp; }
    int AttackMax() const override { return c_.attackMax; }
    int DefenseMax() const override { return c_.defenseMax; }
    int RankPointsMax() const { return c_.rankPointsMax; }
    int ShowedCaptcha() const { return c_.showedCaptcha; }
    int ShowedCaptchaToday() const { return c_.showedCaptchaToday; }
    int DoneCaptcha() const { return c_.doneCaptcha; }
    int DoneCaptchaToday() const { return c_.doneCaptchaToday; }

    // Won + lost + drawn, at most the largest int.
    int MatchesEnded() const override;
    // Won / ended, from 0 to 1; 0 before the first ended match.
    float WinRate() const;
    // The age of the account: the server clock now minus CreateDate.
    Base::TimeSpan TotalSessionDuration() const;
    // 0 before the first real-money purchase.
    float AverageInappPrice() const;
    bool IsInappBuying() const override { return c_.totalInapp > 0; }
    bool IsHardInappBuying() const override { return c_.totalHardInapp > 0; }

    // The short record of the player's own match card: won, lost, drawn, attack and defence
    // maxima.
    std::shared_ptr<BaseStatisticsData> CreateNowBaseStatisticsData() const override;
    // Every counter 0 (CurrentMatchesEnded too) and CreateDate the server clock now.
    void Wipe();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DataManager_OnUserInfoChanged(std::shared_ptr<UserInfo> userInfo,
                                       std::shared_ptr<BaseStatisticsData> statistics);
    void DataManager_OnProductBuy(std::shared_ptr<Product> product, int count,
                                  const std::vector<std::shared_ptr<ReceivedItem>>& items,
                                  std::shared_ptr<StorePurchase> purchase);
    void DataManager_OnStuffChanged(E_StuffTypeId kind, int delta);
    void DataManager_OnMatchEnded(std::shared_ptr<Match> match);
    void DataManager_OnSeasonChenged(std::shared_ptr<Season> season);
    void GameController_OnResultRoundReceived(std::shared_ptr<Match> match);
    void AnalyticsManager_OnSessionStarted(int sessionId);
    void CaptchaWindow_OnCaptchaLoaded();
    void CaptchaWindow_OnCaptchaDone(bool success);

    struct Counters {
        int matchesWon = 0;
        int matchesLost = 0;
        int matchesDraw = 0;
        int currentMatchesEnded = 0;
        int currentSeasonMatches = 0;
        Base::DateTime createDate;
        int totalSession = 0;
        int totalSessionToday = 0;
        int spentGold = 0;
        int spentWood = 0;
        int spentCotton = 0;
        int spentIron = 0;
        float totalInappPrice = 0.0f;
        int totalInapp = 0;
        float totalHardInappPrice = 0.0f;
        int totalHardInapp = 0;
        int attackMax = 0;
        int defenseMax = 0;
        int rankPointsMax = 0;
        int showedCaptcha = 0;
        int showedCaptchaToday = 0;
        int doneCaptcha = 0;
        int doneCaptchaToday = 0;
    };
    Counters c_;
};

}  // namespace Ornavel::Services
