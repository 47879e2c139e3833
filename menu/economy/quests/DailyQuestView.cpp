/*
 * Draws a daily quest row with its reward cell and passes button presses upward as events.
 * CreateRow builds the objects and hands them over through SetParts; Set then binds a quest and
 * its key, fills what stays fixed for that quest and calls UpdateContent, which can run again when
 * the quest changes. A press on the reward travels from the engine button through RewardButton's
 * onClicked to the row's onRewardButtonClicked, which carries the key.
 */
#include "menu/economy/quests/DailyQuestView.h"

#include <string>
#include <utility>

#include "base/Format.h"
#include "base/TextCase.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/quests/DailyQuest.h"
#include "data/quests/DailyQuestResources.h"
#include "data/stuff/ReceivedItem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/economy/store/RowTemplate.h"
#include "ui/views/ReceivedItemSmallView.h"
#include "ui/views/ShipStatView.h"

namespace Ornavel::Menu {

namespace {

// Switches the whole object behind a Ref: a component's GameObject, or the GameObject itself. The
// if constexpr drops the unused branch at compile time, so it need not compile for that T. An
// empty Ref is passed over.
template <class T>
void SetActive(const Engine::Ref<T>& component, bool value) {
    if (T* target = component.Get()) {
        if constexpr (std::is_same_v<T, Engine::GameObject>) {
            target->SetActive(value);
        } else {
            target->GetGameObject()->SetActive(value);
        }
    }
}

}  // namespace

namespace DailyQuests {

void RewardButton::SetParts(Engine::Button* button, Engine::Text* text,
                            UI::ReceivedItemGroupSmallView* items) {
    button_ = button;
    text_ = text;
    receivedItemGroupSmallView_ = items;
}

void RewardButton::Start() {
    // Init can run again when the row gets a replacement quest, so the subscription is kept out of
    // it and made here.
    if (Engine::Button* button = button_.Get()) {
        button->onClick.Subscribe(this, &RewardButton::Button_OnClick);
    }
}

void RewardButton::Init(const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems, float multiplier) {
    multiplier_ = multiplier;
    UI::ReceivedItemGroupSmallView* view = receivedItemGroupSmallView_.Get();
    if (view == nullptr) {
        return;
    }
    if (multiplier <= 1.0f) {
        view->Set(receivedItems);
        return;
    }
    // The cast drops the fraction: 2.5 becomes 2, and an item counting 10 is shown as 20. New
    // ReceivedItem objects are made because those passed in belong to the quest and must keep
    // their counts. Null items are left out.
    const int whole = static_cast<int>(multiplier);
    std::vector<std::shared_ptr<ReceivedItem>> shown;
    shown.reserve(receivedItems.size());
    for (const auto& item : receivedItems) {
        if (item != nullptr) {
            shown.push_back(
                std::make_shared<ReceivedItem>(item->Type(), item->TypeId(), item->Count() * whole));
        }
    }
    view->Set(shown);
}

void RewardButton::Interactable(bool value) {
    // Label and colour change together with the button, so the cell reads differently before and
    // after the quest is finished. Lowercasing follows the lookup, so the translations may be
    // stored in any case.
    if (Engine::Text* text = text_.Get()) {
        text->SetText(
            Base::ToLowerUtf8(Core::Localization::Instance()->Get(value ? "button_get" : "button_reward")));
        text->SetColor(value ? activeTextColor_ : inactiveTextColor_);
    }
    if (Engine::Button* button = button_.Get()) {
        button->SetInteractable(value);
    }
}

void RewardButton::Button_OnClick() {
    onClicked.Raise();
}

}  // namespace DailyQuests

void DailyQuestView::SetParts(const Parts& parts) {
    iconImage_ = parts.iconImage;
    nameText_ = parts.nameText;
    progressFillView_ = parts.progressFillView;
    progressText_ = parts.progressText;
    changeButton_ = parts.changeButton;
    rewardButton_ = parts.rewardButton;
    completeGO_ = parts.completeGO;
    lockGO_ = parts.lockGO;
}

void DailyQuestView::Start() {
    if (Engine::Button* button = changeButton_.Get()) {
        button->onClick.Subscribe(this, &DailyQuestView::ChangeButton_OnClick);
    }
    if (DailyQuests::RewardButton* button = rewardButton_.Get()) {
        button->onClicked.Subscribe(this, &DailyQuestView::RewardButton_OnClick);
    }
}

void DailyQuestView::Set(int key, std::shared_ptr<DailyQuest> dailyQuest, float rewardMultiplier) {
    key_ = key;
    dailyQuest_ = std::move(dailyQuest);
    rewardMultiplier_ = rewardMultiplier;
    // A null quest is stored too: the row keeps its old picture, and UpdateContent returns early
    // until a real quest is set.
    if (dailyQuest_ == nullptr) {
        return;
    }
    if (Engine::Image* icon = iconImage_.Get()) {
        icon->SetSprite(DailyQuestResources::GetSprite(dailyQuest_->Type));
        icon->SetNativeSize();
    }
    if (Engine::Text* name = nameText_.Get()) {
        name->SetText(DailyQuestResources::GetName(*dailyQuest_));
    }
    if (DailyQuests::RewardButton* button = rewardButton_.Get()) {
        button->Init(dailyQuest_->ReceivedItems, rewardMultiplier_);
    }
    UpdateContent();
}

void DailyQuestView::UpdateContent() {
    if (dailyQuest_ == nullptr) {
        return;
    }
    const DailyQuest& quest = *dailyQuest_;
    // A taken reward wins over the other flags, including the lock. The name text isn't switched
    // in either state.
    const bool open = !quest.IsRewardReceived;
    SetActive(progressFillView_, open);
    SetActive(progressText_, open);
    SetActive(rewardButton_, open);
    SetActive(completeGO_, !open);
    if (!open) {
        SetActive(changeButton_, false);
        SetActive(iconImage_, false);
        SetActive(lockGO_, false);
        return;
    }
    // Replacement needs three things at once, so a quest with IsComplete set hides the button even
    // when ChangeAvailable is true.
    SetActive(changeButton_, !quest.IsComplete && quest.ChangeAvailable && !quest.IsLocked);
    SetActive(iconImage_, !quest.IsLocked);
    SetActive(lockGO_, quest.IsLocked);
    if (DailyQuests::RewardButton* button = rewardButton_.Get()) {
        button->Interactable(quest.IsComplete);
    }
    if (Engine::Text* progress = progressText_.Get()) {
        progress->SetText(Base::Format("{0}/{1}", quest.CurrentValue, quest.TaskValue));
    }
    if (UI::ProgressFillView* bar = progressFillView_.Get()) {
        // 3 of 12 gives 0.25; the casts come before the division, since whole numbers would give
        // 0. A task value of 0 would divide by zero, so the bar is shown full instead.
        bar->Set(quest.TaskValue != 0
                     ? static_cast<float>(quest.CurrentValue) / static_cast<float>(quest.TaskValue)
                     : 1.0f);
    }
}

void DailyQuestView::ChangeButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onChangeButtonClicked.Raise(key_);
}

void DailyQuestView::RewardButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onRewardButtonClicked.Raise(key_);
}

namespace {

// Builds the row for both templates, which differ only in name and background. The icon and the
// lock mark share the place at -400, the reward cell and the completion mark the one at 360; this
// works because UpdateContent shows at most one of each pair.
Engine::GameObject* CreateRow(const char* name, Engine::Color background) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreatePanel(nullptr, name, {1000.0f, 220.0f}, background)->GetGameObject();
    auto* view = root->AddComponent<DailyQuestView>();
    DailyQuestView::Parts parts;
    parts.iconImage = Engine::UiBuilder::CreatePanel(root, "IconImage", {140.0f, 140.0f},
                                                     Engine::Color::White(), {-400.0f, 0.0f});
    parts.iconImage->SetRaycastTarget(false);
    parts.lockGO = RowTemplate::CreateMark(root, "LockGO", {120.0f, 140.0f}, {-400.0f, 0.0f});
    parts.nameText = Engine::UiBuilder::CreateText(root, "NameText", "", {480.0f, 100.0f}, 36);
    parts.nameText->GetRectTransform()->SetAnchoredPosition({-60.0f, 40.0f});
    parts.nameText->SetRaycastTarget(false);
    parts.progressFillView = RowTemplate::CreateProgressBar(root, {480.0f, 40.0f}, {-60.0f, -50.0f});
    parts.progressText = Engine::UiBuilder::CreateText(root, "ProgressText", "", {480.0f, 40.0f}, 30);
    parts.progressText->GetRectTransform()->SetAnchoredPosition({-60.0f, -50.0f});
    parts.progressText->SetRaycastTarget(false);
    parts.changeButton =
        Engine::UiBuilder::CreateButton(root, "ChangeButton", "", {80.0f, 80.0f}, {220.0f, 60.0f});
    const RowTemplate::RewardCell cell = RowTemplate::CreateRewardCell(root, {360.0f, 0.0f});
    // RewardButton sits on the cell's root, so hiding that component's object in UpdateContent
    // hides the cell as a whole.
    parts.rewardButton = cell.root->AddComponent<DailyQuests::RewardButton>();
    parts.rewardButton->SetParts(cell.button, cell.text, cell.items);
    parts.completeGO = RowTemplate::CreateMark(root, "CompleteGO", {200.0f, 120.0f}, {360.0f, 0.0f});
    view->SetParts(parts);
    return root;
}

}  // namespace

Engine::GameObject* DailyQuestView::CreateTemplate() {
    return CreateRow("DailyQuestView", Engine::Color::FromBytes(30, 45, 70));
}

Engine::GameObject* DailyQuestView::CreatePremiumTemplate() {
    return CreateRow("PremiumDailyQuestView", Engine::Color::FromBytes(70, 50, 20));
}

}  // namespace Ornavel::Menu
