/*
 * Builds the texts of the ad vocabulary: readable dumps of an ad call's data for output, and the
 * placement names, each made from a fixed stem and the numbers passed in. The functions keep no
 * state, so equal arguments give equal names.
 */
#include "services/ads/AdsAdapter.h"

#include <cmath>
#include <cstdio>

#include "base/Math.h"
#include "core/SystemExtensions.h"
#include "data/stuff/ReceivedItem.h"

namespace Ornavel::Ads {
namespace {

// Halves go to the even number; a multiplier beyond the int range saturates and NaN reads as
// 0, where a plain cast would be undefined.
std::string Rounded(double value) {
    return std::to_string(Base::Math::RoundToInt(value));
}

}  // namespace

const char* ToString(E_AdType type) {
    switch (type) {
        case E_AdType::RewardedVideo:
            return "RewardedVideo";
        case E_AdType::Interstitial:
            return "Interstitial";
        case E_AdType::Banner:
            return "Banner";
    }
    // Reached only by a number cast to the enum that matches none of its kinds.
    return "";
}

std::string CustomParams::ToString() const {
    // Turns the optional into a pointer, so that absent items arrive as null and differ from an
    // empty list.
    return "[CustomParams] Placement: " + Placement + ", ReceivedItems: " +
           Core::SystemExtensions::ArrayToString(ReceivedItems_ ? &*ReceivedItems_ : nullptr);
}

std::string AdEventArgs::ToString() const {
    // The qualifier is needed because the member ToString hides the free function of that name.
    return "[AdEventArgs] Key: " + Key + ", Type: " + Ads::ToString(Type) + ", Name: " + Name +
           ", CustomParams: " + customParams.ToString() +
           ", IsRewardReceived: " + (IsRewardReceived ? "True" : "False");
}

std::string AdPlacements::EndMatchReward(double rewardMultiplier) {
    // With halves going to even, 2.5 gives EndMatchReward_X2 and 3.5 gives EndMatchReward_X4.
    return "EndMatchReward_X" + Rounded(rewardMultiplier);
}

std::string AdPlacements::EndMatchRewardShow(double rewardMultiplier, int testGroup) {
    // Extends the plain reward name: multiplier 2 and group 3 give EndMatchReward_X2_TestGroup3.
    return EndMatchReward(rewardMultiplier) + "_TestGroup" + std::to_string(testGroup);
}

std::string AdPlacements::BattleEventAddAttack(int testGroup) {
    return "BattleEvent_AddAttack" + std::to_string(testGroup);
}

std::string AdPlacements::DailyFreeChest(int sort, int testGroup) {
    // The two numbers follow each other directly: sort 2 and group 1 give DailyFreeChest_21.
    return "DailyFreeChest_" + std::to_string(sort) + std::to_string(testGroup);
}

std::string AdPlacements::CaptchaFailed(int testGroup) {
    return "CaptcaFailed" + std::to_string(testGroup);
}

std::string AdPlacements::AfterMatch(int testGroup) {
    return "AfterMatch_TestGroup_" + std::to_string(testGroup);
}

std::string AdPlacements::Match(int testGroup) {
    return "Match_TestGroup_" + std::to_string(testGroup);
}

std::string AdPlacements::Test(int testGroup) {
    return "test" + std::to_string(testGroup);
}

}  // namespace Ornavel::Ads
