/*
 * Lets the player pick an amount to buy and shows what it costs. Show loads the kind's entry,
 * type, step and affordable maximum, then calls SetCount, which the field, minus and plus also go
 * through, so count, price and button lock change together. Those loaded values must therefore be
 * in place before the first SetCount. The opener has to subscribe for each showing, because Hide
 * drops the listeners.
 */
#include "windows/inventory/StuffBuyWindow.h"

#include <algorithm>
#include <cstdint>

#include "base/Format.h"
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

namespace {

// Turns a missing entry into an empty pointer. The returned copy shares ownership, so the entry
// stays alive while the window holds it.
std::shared_ptr<Stuff> OwnedEntry(E_StuffTypeId stuffTypeId) {
    const std::shared_ptr<Stuff>* entry = DataManager::Instance()->Stuffs().Get(stuffTypeId);
    return entry != nullptr ? *entry : nullptr;
}

int OwnedCountOf(E_StuffTypeId stuffTypeId) {
    const std::shared_ptr<Stuff> entry = OwnedEntry(stuffTypeId);
    return entry != nullptr ? entry->Count : 0;
}

}  // namespace

void StuffBuyWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::InputField* field = parts_.inputField.Get()) {
        field->onEndEdit.Subscribe(this, &StuffBuyWindow::InputField_OnEndEdit);
    }
    if (Engine::Button* button = parts_.removeButton.Get()) {
        button->onClick.Subscribe(this, &StuffBuyWindow::RemoveButton_OnClick);
    }
    if (Engine::Button* button = parts_.addButton.Get()) {
        button->onClick.Subscribe(this, &StuffBuyWindow::AddButton_OnClick);
    }
    if (Engine::Button* button = parts_.actionButton.Get()) {
        button->onClick.Subscribe(this, &StuffBuyWindow::BuyButton_OnClick);
    }
}

void StuffBuyWindow::Show(bool /*animation*/) {
    Base::Log::Error("StuffBuyWindow", "Use another Show");
}

void StuffBuyWindow::Show(E_StuffTypeId stuffTypeId, int countInitial, bool animation) {
    // The qualified call bypasses this class's own one-argument Show, which only logs an error.
    BaseWindow::Show(animation);
    DataManager& store = *DataManager::Instance();
    stuff_ = OwnedEntry(stuffTypeId);
    const std::shared_ptr<StuffType>* type = store.StuffTypes().Get(stuffTypeId);
    stuffType_ = type != nullptr ? *type : nullptr;
    countStep_ = stuffType_ != nullptr && stuffType_->Group == E_StuffGroup::Resources ? 10 : 1;
    // Read once per Show; later count changes are compared with this stored limit.
    countBuyMax_ = store.HowCountBuyStuff(stuffTypeId);
    if (Engine::Text* text = parts_.titleText.Get()) {
        text->SetText(Core::Localization::Instance()->Get("window_buy_title",
                                                          StuffTypeResources::GetNameWithGroup(stuffTypeId)));
    }
    parts_.SetIcons(stuffTypeId);
    if (Engine::Text* text = parts_.currentStuffValue.Get()) {
        text->SetText(std::to_string(OwnedCount()));
    }
    // Comes last because it reads the entry, type, step and limit set above.
    SetCount(countInitial <= 0 ? countStep_ : countInitial);
}

void StuffBuyWindow::Hide(bool animation) {
    onBuyButtonClicked.Clear();
    DefaultAnimationWindow::Hide(animation);
}

int StuffBuyWindow::OwnedCount() const {
    return stuff_ != nullptr ? stuff_->Count : 0;
}

void StuffBuyWindow::SetCount(int value) {
    // The limit is the fixed range, not countBuyMax_, so an amount the player cannot afford can
    // still be chosen and its price seen.
    count_ = std::clamp(value, countMin, countMax);
    parts_.ShowCount(count_);
    if (Engine::Text* text = parts_.afterStuffValue.Get()) {
        text->SetText(std::to_string(static_cast<std::int64_t>(OwnedCount()) + count_));
    }
    // Minus is hidden at one step or below: with step 10 it is gone at 10 and shown at 15, where
    // it leads back to 10.
    StuffCountPicker::SetShown(parts_.removeButton, countStep_ < count_);
    StuffCountPicker::SetShown(parts_.addButton, count_ < countMax);
    std::int64_t price = 0;
    int held = 0;
    if (stuffType_ != nullptr && !stuffType_->PriceBuy.empty() && stuffType_->PriceBuy.front() != nullptr) {
        const Stuff& line = *stuffType_->PriceBuy.front();
        // Widened before multiplying: a unit price of 50000 times 100000 units is 5000000000,
        // which does not fit in 32 bits.
        price = static_cast<std::int64_t>(line.Count) * count_;
        held = OwnedCountOf(line.StuffTypeId);
    }
    // The lock and colour follow the stored limit, not the price and held figures, which cover
    // only the first price line.
    const bool affordable = count_ <= countBuyMax_;
    if (Engine::Text* text = parts_.priceGoldText.Get()) {
        text->SetText(Base::Format("{0}/{1}", price, held));
        text->SetColor(affordable ? normalColor_ : deficitColor_);
    }
    if (Engine::Button* button = parts_.actionButton.Get()) {
        button->SetInteractable(affordable);
    }
}

void StuffBuyWindow::InputField_OnEndEdit(const std::string& text) {
    // Text that is no number parses to 0, which SetCount raises to 1 and writes back into the
    // field.
    SetCount(StuffCountPicker::ParseCount(text));
}

void StuffBuyWindow::RemoveButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    SetCount(StuffCountPicker::PreviousStep(count_, countStep_));
}

void StuffBuyWindow::AddButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    SetCount(StuffCountPicker::NextStep(count_, countStep_));
}

void StuffBuyWindow::BuyButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onBuyButtonClicked.HasListeners()) {
        onBuyButtonClicked.Raise();
    }
}

Engine::GameObject* StuffBuyWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("StuffBuyWindow");
    auto* window = root->AddComponent<StuffBuyWindow>();
    // The component is added first because Create dresses the window it is given and registers the
    // close button on it.
    window->parts_ = StuffCountPicker::Create(window, "button_buy");
    return root;
}

}  // namespace Ornavel::UI::Window
