#pragma once
// The count picker for selling an amount of one stuff kind: the owned amount before and after
// and the gain of the chosen amount (the first line of the sell price). Every owned unit may be
// sold; with none owned the count is 0 and sell stays locked, so a sale of nothing is never
// raised. The window changes nothing: sell raises `onSellButtonClicked` after the click sound,
// and the opener reads `Count`, hides the window and sends the sale.
#include <memory>
#include <string>

#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Event.h"
#include "ui/windowing/DefaultAnimationWindow.h"
#include "windows/inventory/StuffCountPicker.h"

namespace Ornavel {
struct Stuff;
class StuffType;
}  // namespace Ornavel

namespace Ornavel::UI::Window {

class StuffSellWindow : public DefaultAnimationWindow {
public:
    static constexpr int countMin = 1;

    Engine::Event<> onSellButtonClicked;

    // Refused with the error "Use another Show": this window needs its stuff kind.
    void Show(bool animation) override;
    // A `countInitial` of 0 or less opens at one step.
    void Show(E_StuffTypeId stuffTypeId, int countInitial, bool animation);
    void Hide(bool animation) override;

    int Count() const { return count_; }
    int CountStep() const { return countStep_; }
    int CountSellMax() const { return countSellMax_; }
    const StuffCountPicker& Parts() const { return parts_; }

    // The template "Windows/StuffSellWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void SetCount(int value);
    int OwnedCount() const;
    void InputField_OnEndEdit(const std::string& text);
    void RemoveButton_OnClick();
    void AddButton_OnClick();
    void SellButton_OnClick();

    StuffCountPicker parts_;
    std::shared_ptr<Stuff> stuff_;
    std::shared_ptr<StuffType> stuffType_;
    int countStep_ = 1;
    int countSellMax_ = 0;
    int count_ = countMin;
};

}  // namespace Ornavel::UI::Window
