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
class BattleEventPage;
}  // namespace BattleEvents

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

    // The battle event's page and the match creation page its attack leads to; both are also
    // stack pages.
    void SetBattleEventPages(BattleEvents::BattleEventPage* battleEventPage,
                             BattleEvents::BattleEventCreationMatchPage* battleEventCreationMatchPage);
    void ShowBattleEventPage();
    void ShowBattleEventCreationMatchPage();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Routine SwitchPageCoroutine(Engine::Ref<UI::Page> nextPage);
    void OpenQuitConfirmation();

    Engine::Ref<UI::Page> mainPage_;
    Engine::Ref<UI::Page> currPage_;
    std::vector<Engine::Ref<UI::Page>> stackPages_;
    std::vector<Engine::Ref<UI::Page>> turnPages_;
    std::optional<Engine::RoutineHandle> switchPageCoroutine_;
    Engine::Ref<BattleEvents::BattleEventPage> battleEventPage_;
    Engine::Ref<BattleEvents::BattleEventCreationMatchPage> battleEventCreationMatchPage_;
};

}  // namespace Ornavel::Menu
