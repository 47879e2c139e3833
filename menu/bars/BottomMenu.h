#pragma once
// The tab buttons under the main screen's pages. A press clicks, raises `onTabButtonClicked`
// and then scrolls the main page to that page; the lit button follows the page the scroll view
// has chosen, and the highlight follows the scroll position.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/animation/AnimationCurve.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Ornavel::UI {
class PaginalScrollRect;
class TabButton;
}  // namespace Ornavel::UI

namespace Ornavel::Menu {

class BottomMenu : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click2";

    Engine::Event<int> onTabButtonClicked;

    const std::vector<Engine::Ref<UI::TabButton>>& TabButtons() const { return tabButtons_; }
    void SetTabButtons(std::vector<Engine::Ref<UI::TabButton>> buttons) { tabButtons_ = std::move(buttons); }
    UI::PaginalScrollRect* GetPaginalScrollRect() const { return paginalScrollRect_.Get(); }
    void SetPaginalScrollRect(UI::PaginalScrollRect* scroll);
    Engine::RectTransform* SelectBgRT() const { return selectBgRT_.Get(); }
    void SetSelectBgRT(Engine::RectTransform* rect);
    void SetSelectAnimationCurve(Engine::AnimationCurve curve) { selectAnimationCurve_ = std::move(curve); }
    Engine::Vector3 SelectBgPosition() const { return selectBgPosition_; }

    void SelectButton(int index);
    void Show();
    void Hide();

    // One button per inner page of the main screen, under "Group" in page order; the start
    // page's button is lit.
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void TabButton_OnClick(int index);
    void PaginalScrollRect_OnPageChanged(int pageIndex);
    void PaginalScrollRect_OnValueChanged(Engine::Vector2 value);

    std::vector<Engine::Ref<UI::TabButton>> tabButtons_;
    Engine::Ref<UI::PaginalScrollRect> paginalScrollRect_;
    Engine::Ref<Engine::RectTransform> selectBgRT_;
    Engine::AnimationCurve selectAnimationCurve_;
    Engine::Vector3 selectBgPosition_;
};

}  // namespace Ornavel::Menu
