/*
 * Builds a player's statistics record, either from the five battle figures alone or from the full
 * set with sessions, spending, purchases and captcha counts. Both constructors only copy their
 * arguments; nothing is checked or calculated.
 */
#include "data/player/BaseStatisticsData.h"

namespace Ornavel {

// Sets five fields; the others keep whatever initial values the class declares for them.
BaseStatisticsData::BaseStatisticsData(int totalWon, int totalLost, int totalDraw, int attackMax,
                                       int defenseMax)
    : TotalWon(totalWon),
      TotalLost(totalLost),
      TotalDraw(totalDraw),
      AttackMax(attackMax),
      DefenseMax(defenseMax) {}

// The leading creation date tells this overload apart. The long run of int parameters lets two
// swapped arguments compile unnoticed, and an int count also converts silently to a float price,
// so check the order at each call.
BaseStatisticsData::BaseStatisticsData(Base::DateTime createDate, int totalWon, int totalLost, int totalDraw,
                                       int totalSession, int totalSessionToday, int spentGold, int spentWood,
                                       int spentCotton, int spentIron, float totalInappPrice, int totalInapp,
                                       float totalHardInappPrice, int totalHardInapp, int attackMax,
                                       int defenseMax, int currentSeasonMatches, int rankPointsMax,
                                       int showedCaptcha, int showedCaptchaToday, int doneCaptcha,
                                       int doneCaptchaToday)
    : CreateDate(createDate),
      TotalWon(totalWon),
      TotalLost(totalLost),
      TotalDraw(totalDraw),
      TotalSession(totalSession),
      TotalSessionToday(totalSessionToday),
      SpentGold(spentGold),
      SpentWood(spentWood),
      SpentCotton(spentCotton),
      SpentIron(spentIron),
      TotalInappPrice(totalInappPrice),
      TotalInapp(totalInapp),
      TotalHardInappPrice(totalHardInappPrice),
      TotalHardInapp(totalHardInapp),
      AttackMax(attackMax),
      DefenseMax(defenseMax),
      CurrentSeasonMatches(currentSeasonMatches),
      RankPointsMax(rankPointsMax),
      ShowedCaptcha(showedCaptcha),
      ShowedCaptchaToday(showedCaptchaToday),
      DoneCaptcha(doneCaptcha),
      DoneCaptchaToday(doneCaptchaToday) {}

}  // namespace Ornavel
