// The real client, headless, against the real server: the day's first quest is to play one
// match; the player plays it against the bot, opens the quests page from the bottom menu, presses the quest's
// reward button, and the gold the reward brings is in the top bar and in the server's wallet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/quests/DailyQuest.h"
#include "engine/ui/text/Text.h"
#include "data/stuff/Stuff.h"
#include "menu/bars/BottomMenu.h"
#include "menu/bars/TopBar.h"
#include "menu/economy/quests/DailyQuestView.h"
#include "menu/economy/quests/DailyQuestsPage.h"
#include "menu/pages/MainPage.h"
#include "server/ClientMatchFixture.h"
#include "ui/pages/PaginalScrollRect.h"
#include "ui/pages/TabButton.h"

namespace ServerTest {
namespace {

constexpr int kQuestGold = 150;
constexpr int kPlayMatches = 16;
constexpr int kGold = 1;

class QuestEndToEnd : public MatchEndToEnd {
protected:
    // The source tree's world whose first quest group holds only "play one match", for gold; the
    // other groups (the premium ones among them) stay as they are.
    std::filesystem::path WorldFolder() override {
        std::filesystem::copy(Ornavel::Server::DefaultWorldFolder(), world_.Path(),
                              std::filesystem::copy_options::recursive);
        nlohmann::json quests = nlohmann::json::parse(std::ifstream(world_.Path() / "daily_quests.json"));
        // A group offers a change, so it holds two quests; whichever the day picks is this one.
        const nlohmann::json quest = {{"type", kPlayMatches},
                                      {"task_value", 1},
                                      {"received_items", {{{"type", 1}, {"type_id", kGold}, {"count", kQuestGold}}}}};
        quests["groups"][0]["quests"] = {quest, quest};
        std::ofstream(world_.Path() / "daily_quests.json") << quests.dump(2);
        return world_.Path();
    }

    int ClientGold() const {
        const auto* stuff = DataManager::Instance()->Stuffs().Get(Ornavel::E_StuffTypeId::Gold);
        return stuff != nullptr && *stuff ? (*stuff)->Count : 0;
    }
    std::int64_t ServerGold() {
        account_->Resalt();
        const auto info = account_->Get("user/info", {});
        return Ornavel::Server::Accounts::Balance(server_->GetStore(), info["data"]["info"]["id"].get<int>(), kGold);
    }
    static Ornavel::Menu::DailyQuestsPage* QuestsPage() {
        return Engine::GameObject::FindObjectOfType<Ornavel::Menu::DailyQuestsPage>();
    }
    static Ornavel::Menu::DailyQuestView* QuestRow() {
        auto* page = QuestsPage();
        if (page == nullptr) return nullptr;
        const auto found = page->DailyQuestViews().find(1);
        return found != page->DailyQuestViews().end() ? found->second.Get() : nullptr;
    }

    TestSupport::TempFolder world_{"ornavel-quest-world"};
};

TEST_F(QuestEndToEnd, AQuestDoneByPlayIsClaimedOnItsPageAndItsGoldIsShownAndKept) {
    ASSERT_NO_FATAL_FAILURE(BootAndAttack());
    ASSERT_NO_FATAL_FAILURE(PlayTheMatch());
    ASSERT_TRUE(RunUntilMenuOpen()) << "the menu did not come back after the match";
    // The match's own rewards handed over and booked before the quest's.
    ASSERT_TRUE(Long([] { return !DataManager::Instance()->MatchRewards().has_value(); }));
    ASSERT_TRUE(RunUntilMenuOpen());
    const int goldBefore = ClientGold();
    const std::int64_t serverBefore = ServerGold();
    EXPECT_EQ(serverBefore, goldBefore) << "client and server agree on the gold after the match";

    // The quests button of the bottom menu, then the quest's reward button once it offers it.
    auto* bottom = Engine::GameObject::FindObjectOfType<Ornavel::Menu::BottomMenu>();
    ASSERT_NE(bottom, nullptr);
    const auto& tabs = bottom->TabButtons();
    ASSERT_EQ(tabs.size(), std::size(Ornavel::Menu::MainPage::kPageNames));
    ASSERT_NO_FATAL_FAILURE(Tap(tabs.back()->GetButton()));
    ASSERT_TRUE(Long([] {
        auto* scroll = Engine::GameObject::FindObjectOfType<Ornavel::UI::PaginalScrollRect>();
        auto* row = QuestRow();
        return scroll != nullptr && !scroll->IsLerp() &&
               scroll->CurrPageIndex() == static_cast<int>(std::size(Ornavel::Menu::MainPage::kPageNames)) - 1 &&
               row != nullptr && row->GetRewardButton() != nullptr && row->GetRewardButton()->GetButton() != nullptr &&
               row->GetRewardButton()->GetButton()->IsInteractable();
    })) << "the played match did not complete the quest on its page";
    const auto quest = QuestRow()->GetDailyQuest();
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->CurrentValue, 1);
    EXPECT_FALSE(quest->IsRewardReceived);
    ASSERT_NO_FATAL_FAILURE(Tap(QuestRow()->GetRewardButton()->GetButton()));

    // The page shows the reward times the running holiday's quest multiplier made whole, which is
    // what the server grants.
    const float multiplier = QuestsPage()->RewardMultiplier();
    const int gain = multiplier > 1.0f ? kQuestGold * static_cast<int>(multiplier) : kQuestGold;
    ASSERT_TRUE(Long([&] { return quest->IsRewardReceived; }, std::chrono::seconds(20)))
        << "the claim was not booked";
    EXPECT_EQ(ClientGold(), goldBefore + gain);
    auto* top = Engine::GameObject::FindObjectOfType<Ornavel::Menu::TopBar>();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->GoldText(), nullptr);
    EXPECT_EQ(top->GoldText()->GetText(), std::to_string(goldBefore + gain));
    EXPECT_EQ(ServerGold(), serverBefore + gain);
    EXPECT_EQ(server_->GetStore().QueryInt("SELECT COUNT(*) FROM progress_quest WHERE reward_received = 1"), 1);
}

}  // namespace
}  // namespace ServerTest
