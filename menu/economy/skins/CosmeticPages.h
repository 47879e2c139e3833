#pragma once
// The tab pages of the customisation page, one per kind of cosmetic: a grid of the owned items
// of that kind with the current one selected. The tabs are rebuilt only when the number of
// owned items changed (cosmetics are only ever added); hiding a kind's page clears the new-item
// marks of that kind, and a tap clears the mark of the item tapped.
#include "menu/economy/skins/PageWithSelectableTabGroup.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::Menu {

class FramePage : public PageWithSelectableTabGroup {
public:
    void Show() override;
    void Hide() override;
    void TabButton_OnClick(int index) override;
    static Engine::GameObject* CreateTemplate();
};

class ShellPage : public PageWithSelectableTabGroup {
public:
    void Show() override;
    void Hide() override;
    void TabButton_OnClick(int index) override;
    static Engine::GameObject* CreateTemplate();
};

class EmotionPage : public PageWithSelectableTabGroup {
public:
    void Show() override;
    void Hide() override;
    void TabButton_OnClick(int index) override;
    static Engine::GameObject* CreateTemplate();
};

// Built like the others; the customisation page places none, since no location is chosen there.
class LocationPage : public PageWithSelectableTabGroup {
public:
    void Show() override;
    void Hide() override;
    void TabButton_OnClick(int index) override;
    static Engine::GameObject* CreateTemplate();
};

}  // namespace Ornavel::Menu
