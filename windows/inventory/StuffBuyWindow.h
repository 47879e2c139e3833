#pragma once
// The count picker for buying an amount of one stuff kind: the owned amount before and after,
// the price of the chosen amount against what the player holds of the price's first kind, and a
// buy button that is locked (the price in the deficit colour) while the amount is not
// affordable. Resources step by 10, everything else by 1; the amount stays within 1 .. 100000.
// The window changes nothing: buy raises `onBuyButtonClicked` after the click sound, and the
// opener reads `Count`, hides the window and sends the purchase.
#include <memory>
#include <string>

#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Event.h"
#include "engine/ui/canvas/Color.h"
#include "ui/windowing/DefaultAnimationWindow.h"
#include "windows/inventory/StuffCountPicker.h"

namespace Ornavel {
struct Stuff;
class StuffType;
}  // namespace Ornavel

namespace Ornavel::UI::Window {

class StuffBuyWindow : public DefaultAnimationWindow {
public:
    static constexpr int countMin = 1;
    static constexpr int countMax = 100000;

    Engine::Event<> onBuyButtonClicked;

    // Refused with the error "Use another Show": this window needs its stuff kind.
    void Show(bool animation) override;
    // A `countInitial` of 0 or less opens at one step.
    void Show(E_StuffTypeId stuffTypeId, int countInitial, bool animation);
    void Hide(bool animation) override;

    int Count() const { return count_; }
    int CountStep() const { return countStep_; }
    int CountBuyMax() const { return countBuyMax_; }
    Engine::Color NormalColor() const { return normalColor_; }
    Engine::Color DeficitColor() const { return deficitColor_; }
    const StuffCountPicker& Parts() const { return parts_; }

    // The template "Windows/StuffBuyWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void SetCount(int value);
    int OwnedCount() const;
    void InputField_OnEndEdit(const std::string& text);
    void RemoveButton_OnClick();
    void AddButton_OnClick();
    void BuyButton_OnClick();

    StuffCountPicker parts_;
    Engine::Color normalColor_ = Engine::Color::White();
    Engine::Color deficitColor_ = Engine::Color::FromBytes(255, 70, 85);
    std::shared_ptr<Stuff> stuff_;
    std::shared_ptr<StuffType> stuffType_;
    int countStep_ = 1;
    int countBuyMax_ = 0;
    int count_ = countMin;
};

}  // namespace Ornavel::UI::Window
