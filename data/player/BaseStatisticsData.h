#pragma once
#include "base/DateTime.h"

namespace Ornavel {

// The player's statistics as the server sends them with the account record, and the short form
// shown on any player's match card.
class BaseStatisticsData {
public:
    // The short form: the other counters are 0 and the creation date is unset.
    BaseStatisticsData(int totalWon, int totalLost, int totalDraw, int attackMax, int defenseMax);
    BaseStatisticsData(Base::DateTime createDate, int totalWon, int totalLost, int totalDraw,
                       int totalSession, int totalSessionToday, int spentGold, int spentWood, int spentCotton,
                       int spentIron, float totalInappPrice, int totalInapp, float totalHardInappPrice,
                       int totalHardInapp, int attackMax, int defenseMax, int currentSeasonMatches,
                       int rankPointsMax, int showedCaptcha, int showedCaptchaToday, int doneCaptcha,
                       int doneCaptchaToday);

    // UTC.
    Base::DateTime CreateDate;
    int TotalWon = 0;
    int TotalLost = 0;
    int TotalDraw = 0;
    int TotalSession = 0;
    int TotalSessionToday = 0;
    int SpentGold = 0;
    int SpentWood = 0;
    int SpentCotton = 0;
    int SpentIron = 0;
    float TotalInappPrice = 0.0f;
    int TotalInapp = 0;
    float TotalHardInappPrice = 0.0f;
    int TotalHardInapp = 0;
    int AttackMax = 0;
    int DefenseMax = 0;
    int CurrentSeasonMatches = 0;
    int RankPointsMax = 0;
    int ShowedCaptcha = 0;
    int ShowedCaptchaToday = 0;
    int DoneCaptcha = 0;
    int DoneCaptchaToday = 0;
};

}  // namespace Ornavel
