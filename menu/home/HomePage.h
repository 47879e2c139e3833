#pragma once
// The start page of the main screen: the player's standing (world place, rank pager, daily wins)
// and, once the tutorial is over, the piggy bank, the special offer and an announced sale. Its
// buttons lead to a match search, the battle season, the battle event, the world rating, the
// customisation and the drop-down menu. It navigates by raising events; the menu shell chooses
// the page. Every show refreshes the whole content.
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "ui/pages/Page.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel {
struct DailyWinType;
class ReceivedItem;
}  // namespace Ornavel

namespace Ornavel::Menu {
class PiggyBankHandler;
class SpecialOfferHandler;
}  // namespace Ornavel::Menu

namespace Ornavel::Menu::Home::BattleSeason {
class BattleSeasonView;
}  // namespace Ornavel::Menu::Home::BattleSeason

namespace Ornavel::Menu::Home {

class BattleEventView;
class DailyWinView;
class HardCurrencySaleView;
class RankPaginalView;

class HomePage : public UI::Page {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Event<> onBattleSeasonViewClicked;
    Engine::Event<> onAttackButtonClicked;
    Engine::Event<> onBattleEventButtonClicked;
    Engine::Event<> onCustomizationButtonClicked;
    Engine::Event<> onHardCurrencySaleButtonClicked;
    // Raised by nothing the menu listens to.
    Engine::Event<> onPiggyBankButtonClicked;

    struct Parts {
        BattleSeason::BattleSeasonView* battleSeasonView = nullptr;
        Engine::Button* worldRatingButton = nullptr;
        Engine::Text* worldRatingText = nullptr;
        Engine::Button* menuButton = nullptr;
        RankPaginalView* rankPaginalView = nullptr;
        Engine::Button* attackButton = nullptr;
        DailyWinView* dailyWinView = nullptr;
        PiggyBankHandler* piggyBankHandler = nullptr;
        SpecialOfferHandler* specialOfferHandler = nullptr;
        BattleEventView* battleEventView = nullptr;
        HardCurrencySaleView* hardCurrencySaleView = nullptr;
    };
    void SetParts(const Parts& parts);

    Engine::Button* AttackButton() const { return attackButton_.Get(); }
    void SetAttackButton(Engine::Button* button) { attackButton_ = Engine::Ref<Engine::Button>(button); }
    BattleSeason::BattleSeasonView* GetBattleSeasonView() const { return battleSeasonView_.Get(); }
    BattleEventView* GetBattleEventView() const { return battleEventView_.Get(); }
    Engine::Button* WorldRatingButton() const { return worldRatingButton_.Get(); }
    Engine::Text* WorldRatingText() const { return worldRatingText_.Get(); }
    Engine::Button* MenuButton() const { return menuButton_.Get(); }
    RankPaginalView* GetRankPaginalView() const { return rankPaginalView_.Get(); }
    DailyWinView* GetDailyWinView() const { return dailyWinView_.Get(); }
    PiggyBankHandler* GetPiggyBankHandler() const { return piggyBankHandler_.Get(); }
    SpecialOfferHandler* GetSpecialOfferHandler() const { return specialOfferHandler_.Get(); }
    HardCurrencySaleView* GetHardCurrencySaleView() const { return hardCurrencySaleView_.Get(); }

    void Show() override;
    void UpdateContent() override;
    void OnUnFocus() override;

    static Engine::GameObject* CreateTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    virtual void AttackButton_OnClick();

private:
    void BattleSeasonView_OnClicked();
    void BattleEventView_OnClicked();
    void HardCurrencySaleView_OnClicked();
    void WorldRatingButton_OnClick();
    void MenuButton_OnClick();
    void DataManager_OnDailyWinRewardCollected(
        std::shared_ptr<DailyWinType> dailyWinType,
        const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems);

    Engine::Ref<BattleSeason::BattleSeasonView> battleSeasonView_;
    Engine::Ref<Engine::Button> worldRatingButton_;
    Engine::Ref<Engine::Text> worldRatingText_;
    Engine::Ref<Engine::Button> menuButton_;
    Engine::Ref<RankPaginalView> rankPaginalView_;
    Engine::Ref<Engine::Button> attackButton_;
    Engine::Ref<DailyWinView> dailyWinView_;
    Engine::Ref<PiggyBankHandler> piggyBankHandler_;
    Engine::Ref<SpecialOfferHandler> specialOfferHandler_;
    Engine::Ref<BattleEventView> battleEventView_;
    Engine::Ref<HardCurrencySaleView> hardCurrencySaleView_;
};

}  // namespace Ornavel::Menu::Home
