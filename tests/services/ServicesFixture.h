#pragma once
// Shared pieces of the services' tests: records of the game that the statistics mirror and the
// play sessions listen to, and a headless engine with the tick hub and a fresh preference store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "core/boot/Preferences.h"
#include "core/time/TimeManager.h"
#include "data/store/Product.h"
#include "data/player/UserInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "data/match/Match.h"
#include "platform/PreferenceStore.h"
#include "support/TempFolder.h"

namespace ServicesTest {

inline std::shared_ptr<Ornavel::UserInfo> MakeUser(int id = 501) {
    return std::make_shared<Ornavel::UserInfo>(
        id, "DE", "player_1", "al1as", "", false,
        std::make_shared<Ornavel::TutorialSettings>(Ornavel::E_TutorialStatus::Completed), "",
        Ornavel::Network::E_SocialType::None, 1, 0, 0, 0, 0, "organic");
}

// A match whose current round has the player's attack and defence and, unless Live, a decided
// result with the player's status.
inline std::shared_ptr<Ornavel::Match> MakeMatch(Ornavel::E_MatchType type, Ornavel::E_PlayerStatus status,
                                                 int attack = 0, int defense = 0) {
    auto match = std::make_shared<Ornavel::Match>(type, 9, nullptr, nullptr, 1, std::nullopt, std::nullopt);
    auto data = std::make_shared<Ornavel::MatchRoundData>();
    data->SetAttack(attack);
    data->SetDefense(defense);
    match->SetMatchRoundData(1, data);
    Ornavel::PlayerRoundResult player;
    player.PlayerStatus = status;
    match->SetMatchRoundResult(
        1, Ornavel::MatchRoundResult(player, Ornavel::PlayerRoundResult{},
                                     status == Ornavel::E_PlayerStatus::Live ? Ornavel::E_MatchStatus::Started
                                                                             : Ornavel::E_MatchStatus::Ended,
                                     {}));
    return match;
}

// A product bought for real money at `donatePrice`, or, when that is 0, for `stuffPrice` of gold.
inline std::shared_ptr<Ornavel::Product> MakeProduct(Ornavel::E_ProductGroup group, float donatePrice,
                                                     int stuffPrice = 0) {
    std::vector<std::shared_ptr<Ornavel::Stuff>> price;
    if (donatePrice == 0.0f && stuffPrice != 0) {
        price.push_back(std::make_shared<Ornavel::Stuff>(Ornavel::E_StuffTypeId::Gold, stuffPrice));
    }
    return std::make_shared<Ornavel::Product>(
        7, "", "gp.7", donatePrice != 0.0f, donatePrice, std::move(price), "", 0.0f, true, 0, 0, group, 0,
        Base::DateTime(), Base::DateTime(), std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{},
        Ornavel::ProductExtraData{});
}

// A headless engine with the tick hub on its own object and a preference store of its own.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        Ornavel::Core::Preferences::SetStore(std::make_unique<Platform::PreferenceStore>(
            folder_.Path() / Platform::PreferenceStore::kFileName));
    }
    ~EngineFixture() override { Ornavel::Core::Preferences::SetStore(nullptr); }

    Ornavel::Core::TimeManager& Time() { return *Ornavel::Core::TimeManager::Instance(); }

    TestSupport::TempFolder folder_;
    Engine::HeadlessRunner runner_;
};

}  // namespace ServicesTest
