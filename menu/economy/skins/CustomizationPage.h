#pragma once
// The player card's cosmetics, one tab page per kind (frames, shells, emotions) beside a live
// card. A tap previews the item on the card; the select button makes it the current item on the
// server, then in the data store. The preview lives only on the card: it is reset to the
// current items at every show, tab change and hide.
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "menu/pages/SinglePageWithPageTabGroup.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::UI {
class PlayerInfoView;
}  // namespace Ornavel::UI

namespace Ornavel::Menu {

class EmotionPage;
class FramePage;
class ShellPage;

class CustomizationPage : public SinglePageWithPageTabGroup {
public:
    UI::PlayerInfoView* GetPlayerInfoView() const { return playerInfoView_.Get(); }
    FramePage* GetFramePage() const { return framePage_.Get(); }
    ShellPage* GetShellPage() const { return shellPage_.Get(); }
    EmotionPage* GetEmotionPage() const { return emotionPage_.Get(); }
    void SetParts(UI::PlayerInfoView* playerInfoView, FramePage* framePage, ShellPage* shellPage,
                  EmotionPage* emotionPage);

    bool IsShowTopBar() const override { return false; }
    void Show() override;
    void Hide() override;
    void SetActiveTabAsSelectTabs();

    Engine::Routine SendingFrameCurrent(int frameTypeId);
    Engine::Routine SendingShellCurrent(int shellTypeId);
    Engine::Routine SendingEmotionCurrent(int emotionTypeId);

    static Engine::GameObject* CreateTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PageTabGroup_OnActiveTabChanged(int index);
    void FramePage_OnTabButtonClicked(int index);
    void FramePage_OnSelectButtonClicked(int index);
    void ShellPage_OnTabButtonClicked(int index);
    void ShellPage_OnSelectButtonClicked(int index);
    void EmotionPage_OnTabButtonClicked(int index);
    void EmotionPage_OnSelectButtonClicked(int index);
    void ResetCard();

    Engine::Ref<UI::PlayerInfoView> playerInfoView_;
    Engine::Ref<FramePage> framePage_;
    Engine::Ref<ShellPage> shellPage_;
    Engine::Ref<EmotionPage> emotionPage_;
};

}  // namespace Ornavel::Menu
