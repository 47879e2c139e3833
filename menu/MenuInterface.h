#pragma once
// The page shell of the menu scene: the stack of pages opened over the main page, one switch at
// a time behind the page preloader, and the device back key. The stack's first entry is the
// main page; its last is the page on screen or being switched to.
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"
#include "ui/Page.h"

namespace Ornavel::Menu {

namespace BattleEvents {
class BattleEventCreationMatchPage;
class BattleEventHandler;
class BattleEventPage;
}  // namespace BattleEvents
namespace Home {
class HomePage;
}  // namespace Home
namespace SearchOpponent {
class SearchOpponentPage;
}  // namespace SearchOpponent

class MenuInterface : public Engine::Behaviour {
public:
    static inline bool isFirstStart = true;

    UI::Page* MainPage() const { return mainPage_.Get(); }
    void SetMainPage(UI::Page* page) { mainPage_ = Engine::Ref<UI::Page>(page); }

    UI::Page* CurrPage() const { return currPage_.Get(); }
    const std::vector<Engine::Ref<UI::Page>>& TurnPages() const { return turnPages_; }
    bool IsSwitching() const { return switchPageCoroutine_.has_value(); }

    // A page opened over the main page; its back button (if it has the back behaviour) leads
    // back down the stack.
    void AddStackPage(UI::Page* page);

    // Refused with a warning while a switch runs; the stack is unchanged then.
    void ShowNextPage(UI::Page* page);
    void ShowBackPage();

    // The pages and the handler of the road into a match; the stack pages among them are also
    // handed over as by AddStackPage.
    void SetHomePage(Home::HomePage* page);
    void SetSearchOpponentPage(SearchOpponent::SearchOpponentPage* page);
    void SetBattleEventPage(BattleEvents::BattleEventPage* page);
    void SetBattleEventCreationMatchPage(BattleEvents::BattleEventCreationMatchPage* page);
    void SetBattleEventHandler(BattleEvents::BattleEventHandler* handler);

    // A stale data store sends the player back through the start scene instead of into a search.
    void ShowSearchOpponentPage();
    void ShowBattleEventPage();
    void ShowBattleEventCreationMatchPage();
    // Members go to the event page at once; others after a successful registration.
    void HomePage_OnBattleEventButtonClicked();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Routine SwitchPageCoroutine(Engine::Ref<UI::Page> nextPage);
    void OpenQuitConfirmation();
    void WireMatchPages(bool subscribe);

    Engine::Ref<UI::Page> mainPage_;
    Engine::Ref<UI::Page> currPage_;
    Engine::Ref<Home::HomePage> homePage_;
    Engine::Ref<SearchOpponent::SearchOpponentPage> searchOpponentPage_;
    Engine::Ref<BattleEvents::BattleEventCreationMatchPage> battleEventCreationMatchPage_;
    Engine::Ref<BattleEvents::BattleEventPage> battleEventPage_;
    Engine::Ref<BattleEvents::BattleEventHandler> battleEventHandler_;
    std::vector<Engine::Ref<UI::Page>> stackPages_;
    std::vector<Engine::Ref<UI::Page>> turnPages_;
    std::optional<Engine::RoutineHandle> switchPageCoroutine_;
};

}  // namespace Ornavel::Menu
