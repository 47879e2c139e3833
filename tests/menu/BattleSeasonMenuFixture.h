#pragma once
// The menu scene over the real Main, signed in at the fake game server, with the battle season
// held in the data store, its pictures served from a content bundle, the desktop store stand-in
// behind the store bridge, and the season page reached from the home page as the menu opens it.
//
// The standard season (definition 7, the player's state record 70): level L has the target
// 100 * L; its free reward (id L) grants L gold and its premium reward (id 100 + L) L wood.
// Level 2 has no premium reward and level 3 no free one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "core/bundles/BundleFixture.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "core/time/TimeManager.h"
#include "data/seasons/BattleSeason.h"
#include "data/DataManager.h"
#include "data/store/E_ProductGroup.h"
#include "data/store/Product.h"
#include "data/ServedBundles.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/RectTransform.h"
#include "menu/MenuControllerOff.h"
#include "menu/shell/MenuInterface.h"
#include "menu/shell/RegisterMenuTemplates.h"
#include "menu/battleseason/BattleSeasonPage.h"
#include "platform/sdks/DesktopStore.h"
#include "services/purchases/ConfigurationBuilder.h"
#include "services/purchases/PurchaseHandler.h"
#include "support/TempFolder.h"
#include "windows/RewardFixture.h"
#include "windows/ServerWindowFixture.h"

namespace MenuTest {

inline constexpr int kInfoId = 7;
inline constexpr int kStateId = 70;
inline constexpr int kPassId = 40;
inline constexpr int kSaleId = 42;
inline constexpr int kLevelsId = 41;

// The server clock: the fake server's replies set it from their date.
inline Base::DateTime Now() {
    return Ornavel::Core::TimeManager::Instance()->NetworkDateTime();
}

inline constexpr const char* kSeasonTexts =
    "battle_season_number ~ Season {0}\n"
    "battle_season_name_7 ~ Kraken Tide\n"
    "battle_season_date_end ~ Season ends in {0}\n"
    "window_bp_sale_info_date_end ~ Sale ends in {0}\n"
    "battle_season_level_max ~ MAX\n"
    "battle_season_premium_open ~ Get the pass\n"
    "battle_season_premium_open_sale ~ Pass on sale\n"
    "window_reward_title ~ Reward\n"
    "window_reward_battle_season ~ From the pass\n"
    "window_message_title ~ Message\n"
    "window_not_enough_goto_store ~ Not enough {0}\n"
    "stuff_name_71 ~ Pearls\n"
    "error_659 ~ Not enough battle points\n"
    "window_success_purchase_title ~ Bought\n"
    "window_success_purchase_message ~ Enjoy\n"
    "left_minutes ~ {0} min\n"
    "left_hours ~ {0} h\n"
    "left_days ~ {0} d\n";

struct LevelSpec {
    int target;
    // 0: no reward on that side.
    int normalId;
    int premiumId;
};

inline std::vector<LevelSpec> StandardLevels(int count = 4) {
    std::vector<LevelSpec> levels;
    for (int level = 1; level <= count; ++level) {
        levels.push_back({100 * level, level == 3 ? 0 : level, level == 2 ? 0 : 100 + level});
    }
    return levels;
}

inline std::shared_ptr<Ornavel::BattleSeasonInfo> MakeSeasonInfo(const std::vector<LevelSpec>& levels,
                                                                 Base::DateTime end) {
    using Ornavel::BattleSeasonReward;
    Ornavel::BattleSeasonInfo::RewardMap rewards;
    for (const LevelSpec& spec : levels) {
        if (spec.normalId != 0) {
            rewards.Set(spec.normalId, std::make_shared<BattleSeasonReward>(
                                           spec.normalId, false, spec.target,
                                           WindowsTest::Items{WindowsTest::Gold(spec.normalId)}));
        }
        if (spec.premiumId != 0) {
            rewards.Set(spec.premiumId,
                        std::make_shared<BattleSeasonReward>(
                            spec.premiumId, true, spec.target,
                            WindowsTest::Items{WindowsTest::Item(
                                Ornavel::E_ReceivedItemType::Stuff,
                                static_cast<int>(Ornavel::E_StuffTypeId::Wood), spec.premiumId)}));
        }
    }
    return std::make_shared<Ornavel::BattleSeasonInfo>(kInfoId, std::move(rewards),
                                                       end.AddSeconds(-86400 * 30), end);
}

inline std::shared_ptr<Ornavel::Product> MakeProduct(int id, Ornavel::E_ProductGroup group, bool paid,
                                                     std::vector<Ornavel::Stuff> price = {},
                                                     Base::DateTime end = Base::DateTime::MinValue()) {
    std::vector<std::shared_ptr<Ornavel::Stuff>> stuffPrice;
    for (const Ornavel::Stuff& line : price) {
        stuffPrice.push_back(std::make_shared<Ornavel::Stuff>(line));
    }
    return std::make_shared<Ornavel::Product>(id, "as." + std::to_string(id), "gp." + std::to_string(id),
                                              paid, 4.99f, std::move(stuffPrice), "", 0.0f, true, 0, 0, group,
                                              0, Base::DateTime::MinValue(), end, WindowsTest::Items{},
                                              Ornavel::ProductExtraData{});
}

class BattleSeasonMenuFixture : public WindowsTest::ServerWindowFixture {
protected:
    using BattleSeasonPage = Ornavel::Menu::BattleSeason::BattleSeasonPage;
    using DataManager = Ornavel::DataManager;

    void RegisterExtras() override {
        WindowsTest::RegisterItemViews();
        WindowsTest::RegisterRewardSounds();
        Engine::Resources::RegisterAudioClip("Sounds/Click2", 0.1f);
        Engine::Resources::RegisterAudioClip("Sounds/BuyProduct", 0.1f);
    }

    void SetUp() override {
        ServerWindowFixture::SetUp();
        SetTexts(std::string(WindowsTest::kRewardTexts) + kSeasonTexts);
        catalogue_ = std::make_unique<WindowsTest::RewardCatalogue>();

        bundles_ = std::make_unique<DataTest::ServedBundles>(runner);
        bundles_->Add("battle_seasons2/battle_season_7",
                      {{"Bg", Ornavel::Core::AssetKind::Sprite, BundleTest::Png(30, 20)},
                       {"BannerHome", Ornavel::Core::AssetKind::Sprite, BundleTest::Png(40, 10)}});
        // The home widget names its pictures by the state record's id.
        bundles_->Add("battle_seasons2/battle_season_70",
                      {{"BannerHome", Ornavel::Core::AssetKind::Sprite, BundleTest::Png(41, 10)}});
        ASSERT_NO_FATAL_FAILURE(bundles_->Load());

        store_ = std::make_shared<Platform::DesktopStore>(storeFolder_.Path());
        Ornavel::Services::PurchaseHandler::Instance()->SetStore(store_);
        Ornavel::Services::ConfigurationBuilder builder;
        for (const int id : {kPassId, kSaleId}) {
            builder.AddProduct(std::to_string(id), Platform::DesktopStore::ProductType::Consumable,
                               "gp." + std::to_string(id), "as." + std::to_string(id),
                               Base::Decimal(1));
        }
        Ornavel::Services::PurchaseHandler::Instance()->InitializePurchasing(builder);
        runner.Step();
        ASSERT_TRUE(Ornavel::Services::PurchaseHandler::Instance()->IsInitialized());

        Ornavel::Menu::RegisterMenuTemplates();
        {
            const MenuTest::MenuControllerOff controllerOff;
            Engine::SceneManager::LoadSceneAsync(static_cast<int>(Ornavel::Core::E_SceneBuildIndex::Menu));
            runner.RunFrames(3);
        }
        menu_ = Engine::GameObject::FindObjectOfType<Ornavel::Menu::MenuInterface>();
        ASSERT_NE(menu_, nullptr);
        server_.Loopback().ClearRequests();
    }

    void TearDown() override {
        Store().SetBattleSeason(nullptr);
        Store().SetBattleSeasonInfo(nullptr);
        Store().SetProducts({});
        bundles_.reset();
        catalogue_.reset();
        ServerWindowFixture::TearDown();
    }

    static DataManager& Store() { return *DataManager::Instance(); }

    // Holds the season state (kept by the data store, so tests may change it afterwards).
    std::shared_ptr<Ornavel::BattleSeason> HoldSeason(int points, bool premium = false,
                                                      std::vector<int> received = {},
                                                      const std::vector<LevelSpec>& levels = StandardLevels(),
                                                      double secondsLeft = 7200) {
        Store().SetBattleSeasonInfo(MakeSeasonInfo(levels, Now().AddSeconds(secondsLeft)));
        auto state = std::make_shared<Ornavel::BattleSeason>(kStateId, premium, points, std::move(received));
        Store().SetBattleSeason(state);
        return state;
    }

    // The main page, then a season page over it. The page reads the season records at its first
    // show, so each call opens a fresh copy from the template for the records the test holds now;
    // a page already open is left first, as a player goes back to the home page. One more frame
    // lets the ladder's layout place the rows.
    BattleSeasonPage* OpenPage() {
        Engine::GameObject* panel = Engine::GameObject::Find("Canvas/AdaptivePanel");
        EXPECT_NE(panel, nullptr);
        auto* page = Engine::Resources::Load<Engine::Template>("Menu/BattleSeasonPage")
                         ->Instantiate<BattleSeasonPage>(panel);
        page->GetGameObject()->SetActive(false);
        menu_->AddStackPage(page);
        if (menu_->CurrPage() == nullptr) {
            menu_->ShowNextPage(menu_->MainPage());
        } else if (menu_->CurrPage() != menu_->MainPage()) {
            menu_->ShowBackPage();
        }
        EXPECT_TRUE(runner.RunUntil([&] { return !menu_->IsSwitching(); }, 600));
        EXPECT_EQ(menu_->CurrPage(), menu_->MainPage());
        menu_->ShowNextPage(page);
        EXPECT_TRUE(runner.RunUntil([&] { return !menu_->IsSwitching(); }, 600));
        runner.RunFrames(2);
        EXPECT_TRUE(page->IsShow());
        return page;
    }

    Ornavel::Menu::MenuInterface* menu_ = nullptr;
    std::unique_ptr<WindowsTest::RewardCatalogue> catalogue_;
    std::unique_ptr<DataTest::ServedBundles> bundles_;
    TestSupport::TempFolder storeFolder_;
    std::shared_ptr<Platform::DesktopStore> store_;
};

}  // namespace MenuTest
