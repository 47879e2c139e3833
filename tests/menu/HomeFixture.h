#pragma once
// The menu over Main with a season of three ranks (badges with an animator each, so a test sees
// the idle clip as the animator switched on), the daily-win track and the offers set by the
// test, and the home page at hand.
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "core/time/TimeManager.h"
#include "data/quests/DailyWin.h"
#include "data/DataManager.h"
#include "data/store/PiggyBank.h"
#include "data/store/Product.h"
#include "data/stuff/ReceivedItem.h"
#include "data/seasons/Season.h"
#include "data/player/UserInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/ui/canvas/RectTransform.h"
#include "menu/MenuFixture.h"
#include "menu/home/HomePage.h"
#include "data/player/TutorialSettings.h"
#include "ui/views/RankView.h"

namespace MenuTest {

inline constexpr const char* kHomeTexts =
    "daily_win_text ~ {0} of {1}\n"
    "piggy_bank_full ~ FULL\n"
    "window_none_battle_season_title ~ No season\n"
    "window_none_battle_season_message ~ Come back later\n"
    "rank_name_1 ~ Cabin boy\n"
    "rank_name_2 ~ Sailor\n"
    "rank_name_3 ~ Captain\n";

class HomeFixture : public MenuFixture {
protected:
    using HomePage = Ornavel::Menu::Home::HomePage;

    static inline const Base::DateTime kNow =
        Base::DateTime(2026, 5, 10, 12, 0, 0, 0, Base::DateTimeKind::Utc);

    void RegisterExtras() override {
        MenuFixture::RegisterExtras();
        for (int number = 1; number <= 3; ++number) {
            Engine::Resources::RegisterTemplate("RankViews/RankView_" + std::to_string(number), [] {
                Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("RankView");
                auto* view = root->AddComponent<Ornavel::UI::RankView>();
                view->SetParts(nullptr, root->AddComponent<Engine::Animator>(), nullptr, nullptr, nullptr,
                               nullptr, nullptr);
                return root;
            });
        }
        Ornavel::SeasonInfo::RankMap ranks;
        ranks.Set(1, MakeRank(1, 0, 99));
        ranks.Set(2, MakeRank(2, 100, 199));
        ranks.Set(3, MakeRank(3, 200, 299));
        Data()->SetSeasonInfo(std::make_shared<Ornavel::SeasonInfo>(1, ranks, kNow.AddSeconds(-86400.0),
                                                                    kNow.AddSeconds(86400.0)));
        Data()->SetSeason(std::make_shared<Ornavel::Season>(1, 150, 42, 0));
    }

    void SetUp() override {
        // The server's replies carry the same clock, from the first: a reply stamped before the
        // fixture's date was set and read later would move the network clock to today's date.
        server_.SetDate("Sun, 10 May 2026 12:00:00 GMT");
        MenuFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        SetTexts(std::string(kMenuTexts) + kHomeTexts);
        Ornavel::Core::TimeManager::Instance()->SetNetworkDateTime(kNow);
    }

    void TearDown() override {
        Data()->SetPiggyBank(nullptr);
        Data()->SetSeason(nullptr);
        Data()->SetSeasonInfo(nullptr);
        MenuFixture::TearDown();
    }

    static Ornavel::DataManager* Data() { return Ornavel::DataManager::Instance(); }
    static HomePage* Home() { return PageOf<HomePage>(); }

    static std::shared_ptr<Ornavel::Rank> MakeRank(int number, int min, int max) {
        return std::make_shared<Ornavel::Rank>(number, min, max, 0, 0,
                                               std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{});
    }

    static void SetTutorialCompleted(bool completed) {
        Data()->UserInfo()->TutorialSettings = std::make_shared<Ornavel::TutorialSettings>(
            completed ? Ornavel::E_TutorialStatus::Completed : Ornavel::E_TutorialStatus::InProcess);
    }

    // A product bought with game currency, so the server alone books it.
    static std::shared_ptr<Ornavel::Product> MakeProduct(int id, Ornavel::E_ProductGroup group,
                                                         Base::DateTime end) {
        std::vector<std::shared_ptr<Ornavel::Stuff>> price{
            std::make_shared<Ornavel::Stuff>(Ornavel::E_StuffTypeId::Gold, 10)};
        return std::make_shared<Ornavel::Product>(
            id, "as." + std::to_string(id), "gp." + std::to_string(id), false, 0.0f, std::move(price), "",
            0.0f, true, 0, 0, group, 0, kNow.AddSeconds(-3600.0), end,
            std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}, Ornavel::ProductExtraData{});
    }

    static std::shared_ptr<Ornavel::PiggyBank> MakeBank(int value, Base::DateTime end, int productId = 501) {
        auto type = std::make_shared<Ornavel::PiggyBankType>(3, 20, 30, 5, productId);
        return std::make_shared<Ornavel::PiggyBank>(7, kNow.AddSeconds(-3600.0), end, value, false, type);
    }
};

}  // namespace MenuTest
