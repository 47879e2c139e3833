#pragma once
// Shared pieces of the store, sales, piggy-bank and holiday tests: products built field by field,
// a player record with purchase figures for the statistics mirror, and a fixture that puts back
// the store's offer members between tests.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataManagerFixture.h"
#include "data/settings/SettingsInfo.h"
#include "data/events/HolidayEvent.h"
#include "data/store/PiggyBank.h"
#include "data/store/Product.h"
#include "data/player/UserInfo.h"
#include "data/match/Match.h"
#include "services/statistics/StatisticsManager.h"
#include "data/player/TutorialSettings.h"

namespace DataTest {

inline const Base::DateTime kNow(2025, 6, 1, 12, 0, 0, 0, Base::DateTimeKind::Utc);

struct ProductSpec {
    int id = 1;
    Ornavel::E_ProductGroup group = Ornavel::E_ProductGroup::Golds;
    int sort = 0;
    int amount = 0;
    int amountMax = 0;
    Base::DateTime startDate{};
    Base::DateTime endDate{};
    bool isDonate = false;
    std::vector<std::shared_ptr<Ornavel::Stuff>> price{};
    int waitingTime = 0;
    std::string storeId{};
    float discount = 0.0f;
    std::vector<std::shared_ptr<Ornavel::ReceivedItem>> items{};
};

inline std::shared_ptr<Ornavel::Product> MakeProduct(const ProductSpec& s) {
    Ornavel::ProductExtraData extra(0, 0, 0, 0, 0, 0, s.waitingTime, 0);
    return std::make_shared<Ornavel::Product>(s.id, "apple." + std::to_string(s.id), s.storeId, s.isDonate,
                                              1.99f, s.price, "", s.discount, true, s.amount, s.amountMax,
                                              s.group, s.sort, s.startDate, s.endDate, s.items, extra);
}

inline Ornavel::StoreTopic::ProductMap Catalogue(
    const std::vector<std::shared_ptr<Ornavel::Product>>& products) {
    Ornavel::StoreTopic::ProductMap map;
    for (const auto& product : products) {
        map.Add(product->Id, product);
    }
    return map;
}

inline std::shared_ptr<Ornavel::UserInfo> MakeStoreUser() {
    return std::make_shared<Ornavel::UserInfo>(
        501, "DE", "player_1", "al1as", "mail@example.invalid", false,
        std::make_shared<Ornavel::TutorialSettings>(Ornavel::E_TutorialStatus::Completed), "",
        Ornavel::Network::E_SocialType::None, 1, 0, 2, 0, 0, "organic");
}

struct StatisticsSpec {
    Base::DateTime created = kNow.AddSeconds(-10 * 86400.0);
    int won = 0;
    float totalInappPrice = 0.0f;
    int totalInapp = 0;
    int totalHardInapp = 0;
};

inline std::shared_ptr<Ornavel::BaseStatisticsData> MakeStatistics(const StatisticsSpec& s) {
    return std::make_shared<Ornavel::BaseStatisticsData>(s.created, s.won, 0, 0, 0, 0, 0, 0, 0, 0,
                                                         s.totalInappPrice, s.totalInapp, 0.0f,
                                                         s.totalHardInapp, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Resets the battle-pass slots that a catalogue only replaces, never clears.
struct OfferAccess : Ornavel::StoreTopic {
    static void ForgetBattlePassProducts(Ornavel::DataManager& store) {
        auto& topic = static_cast<Ornavel::StoreTopic&>(store);
        (topic.*(&OfferAccess::battleSeasonPassSaleProduct_)).reset();
        (topic.*(&OfferAccess::battleSeasonRewarsLevelProduct_)).reset();
    }
};

// The statistics mirror of Main exists (the pacing and the purchase rules read it), the server
// clock stands at kNow and the store holds no catalogue, bank, event or gift.
class OfferFixture : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        ASSERT_NE(Ornavel::Services::StatisticsManager::Instance(), nullptr);
        SetServerNow(kNow);
        Ornavel::DataManager& store = Store();
        store.SetHolidayEvent(nullptr);
        store.SetHolidayEventReward({});
        store.SetPiggyBank(nullptr);
        store.SetPiggyBankTypes({});
        store.SetProducts({});
        OfferAccess::ForgetBattlePassProducts(store);
        store.UpdateHardCurrencyDiscount();
    }

    static void SetPlayer(const StatisticsSpec& statistics) {
        Store().SetUserInfo(MakeStoreUser(), MakeStatistics(statistics));
    }

    static void SetSettings(const Ornavel::SaleSettings& sales, int piggyBankMinMatches = 0) {
        auto settings = std::make_shared<Ornavel::SettingsInfo>();
        settings->SaleSettings = sales;
        settings->PiggyBankMinMatches = piggyBankMinMatches;
        Store().SetSettingsInfo(std::move(settings));
    }

    // Counted matches of this run, as the mirror counts them; without a decided round they add
    // to no lifetime count.
    static void EndMatches(int count) {
        for (int i = 0; i < count; ++i) {
            Ornavel::DataManager::onMatchEnded.Raise(std::make_shared<Ornavel::Match>(
                Ornavel::E_MatchType::PVP, 9, nullptr, nullptr, 1, std::nullopt, std::nullopt));
        }
    }
};

}  // namespace DataTest
