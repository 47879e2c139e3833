/*
 * Lets the player pick an amount to sell and shows what it brings in. Show loads the kind's entry,
 * type, step and sellable maximum, and SetCount then derives the count, remaining amount, gain and
 * button states from them. The field, minus and plus go through SetCount too, so the count is held
 * to the sellable maximum whichever way it is changed. Hide drops the listeners, so the opener
 * subscribes for each showing.
 */
#include "windows/inventory/StuffSellWindow.h"

#include <algorithm>
#include <cstdint>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/text/Text.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

void StuffSellWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::InputField* field = parts_.inputField.Get()) {
        field->onEndEdit.Subscribe(this, &StuffSellWindow::InputField_OnEndEdit);
    }
    if (Engine::Button* button = parts_.removeButton.Get()) {
        button->onClick.Subscribe(this, &StuffSellWindow::RemoveButton_OnClick);
    }
    if (Engine::Button* button = parts_.addButton.Get()) {
        button->onClick.Subscribe(this, &StuffSellWindow::AddButton_OnClick);
    }
    if (Engine::Button* button = parts_.actionButton.Get()) {
        button->onClick.Subscribe(this, &StuffSellWindow::SellButton_OnClick);
    }
}

void StuffSellWindow::Show(bool /*animation*/) {
    Base::Log::Error("StuffSellWindow", "Use another Show");
}

void StuffSellWindow::Show(E_StuffTypeId stuffTypeId, int countInitial, bool animation) {
    // Calls the base directly, as this class's one-argument Show only logs an error.
    BaseWindow::Show(animation);
    DataManager& store = *DataManager::Instance();
    const std::shared_ptr<Stuff>* entry = store.Stuffs().Get(stuffTypeId);
    // Shares ownership of the entry, so OwnedCount reads its present Count; a missing entry counts
    // as 0.
    stuff_ = entry != nullptr ? *entry : nullptr;
    const std::shared_ptr<StuffType>* type = store.StuffTypes().Get(stuffTypeId);
    stuffType_ = type != nullptr ? *type : nullptr;
    countStep_ = stuffType_ != nullptr && stuffType_->Group == E_StuffGroup::Resources ? 10 : 1;
    countSellMax_ = store.HowCountSellStuff(stuffTypeId);
    if (Engine::Text* text = parts_.titleText.Get()) {
        text->SetText(Core::Localization::Instance()->Get("window_sell_title",
                                                          StuffTypeResources::GetNameWithGroup(stuffTypeId)));
    }
    parts_.SetIcons(stuffTypeId);
    if (Engine::Text* text = parts_.currentStuffValue.Get()) {
        text->SetText(std::to_string(OwnedCount()));
    }
    // The opening step is clamped as well: with step 10 and only 4 to sell, the window opens at 4.
    SetCount(countInitial <= 0 ? countStep_ : countInitial);
}

void StuffSellWindow::Hide(bool animation) {
    onSellButtonClicked.Clear();
    DefaultAnimationWindow::Hide(animation);
}

int StuffSellWindow::OwnedCount() const {
    return stuff_ != nullptr ? stuff_->Count : 0;
}

// The case of no sellable units is split off before std::clamp, whose behaviour is undefined when
// the lower bound exceeds the upper. Otherwise the maximum wins: 50 typed with 37 sellable becomes
// 37.
void StuffSellWindow::SetCount(int value) {
    // With nothing owned the upper bound falls below the lower one: the count is then 0.
    count_ = countSellMax_ < countMin ? 0 : std::clamp(value, countMin, countSellMax_);
    parts_.ShowCount(count_);
    if (Engine::Text* text = parts_.afterStuffValue.Get()) {
        text->SetText(std::to_string(static_cast<std::int64_t>(OwnedCount()) - count_));
    }
    // With 4 sellable and step 10 both buttons are hidden: 10 is not below 4, and 4 is not below
    // the maximum.
    StuffCountPicker::SetShown(parts_.removeButton, countStep_ < count_);
    StuffCountPicker::SetShown(parts_.addButton, count_ < countSellMax_);
    std::int64_t gain = 0;
    // The empty test must precede front(), which is undefined on an empty list. A kind without a
    // sell price shows a gain of 0, and the sell button does not depend on it.
    if (stuffType_ != nullptr && !stuffType_->PriceSell.empty() && stuffType_->PriceSell.front() != nullptr) {
        gain = static_cast<std::int64_t>(stuffType_->PriceSell.front()->Count) * count_;
    }
    if (Engine::Text* text = parts_.priceGoldText.Get()) {
        text->SetText(std::to_string(gain));
    }
    if (Engine::Button* button = parts_.actionButton.Get()) {
        // With nothing to sell the count is 0, and the first test locks the button.
        button->SetInteractable(count_ >= countMin && count_ <= countSellMax_);
    }
}

void StuffSellWindow::InputField_OnEndEdit(const std::string& text) {
    SetCount(StuffCountPicker::ParseCount(text));
}

void StuffSellWindow::RemoveButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // An uneven maximum is left downwards to a multiple: from 37 with step 10 the count goes to
    // 30.
    SetCount(StuffCountPicker::PreviousStep(count_, countStep_));
}

void StuffSellWindow::AddButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // May overshoot and rely on the clamp: from 30 with 37 sellable, the next step is 40 and the
    // count becomes 37.
    SetCount(StuffCountPicker::NextStep(count_, countStep_));
}

void StuffSellWindow::SellButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // Checks the count again besides the button lock, so a count of 0 is not raised even if a
    // click arrives.
    if (count_ >= countMin && onSellButtonClicked.HasListeners()) {
        onSellButtonClicked.Raise();
    }
}

Engine::GameObject* StuffSellWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("StuffSellWindow");
    auto* window = root->AddComponent<StuffSellWindow>();
    // Create needs the component itself, to dress it and give it the close button, so AddComponent
    // comes first.
    window->parts_ = StuffCountPicker::Create(window, "button_sell");
    return root;
}

}  // namespace Ornavel::UI::Window
