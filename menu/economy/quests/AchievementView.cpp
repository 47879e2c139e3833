/*
 * Fills one achievement row and passes its reward clicks on to the page. `CreateTemplate` builds
 * the objects and stores them through `SetParts`; `Set` then binds a key and an achievement, and
 * `UpdateContent` picks the one task to show from the counts of reached tasks and taken rewards. A
 * click travels from the engine button to `RewardButton::onClicked`, then to the view, which plays
 * a sound and raises `onRewardButtonClicked` with its key. Nothing here books the reward: the row
 * changes only when `UpdateContent` runs again on new counts.
 */
#include "menu/economy/quests/AchievementView.h"

#include <string>
#include <utility>

#include "base/Format.h"
#include "base/TextCase.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/quests/Achievement.h"
#include "data/quests/AchievementResources.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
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

void SetActive(Engine::GameObject* object, bool value) {
    if (object != nullptr) {
        object->SetActive(value);
    }
}

// Takes a component's ref and switches the whole object it sits on, so that bar, text and button
// vanish with their children. An empty ref is skipped.
template <class T>
void SetActive(const Engine::Ref<T>& component, bool value) {
    if (T* target = component.Get()) {
        target->GetGameObject()->SetActive(value);
    }
}

}  // namespace

void StarsView::SetParts(std::vector<Engine::Ref<Engine::Image>> starImages,
                         std::shared_ptr<const Engine::Sprite> onSprite,
                         std::shared_ptr<const Engine::Sprite> offSprite) {
    starImages_ = std::move(starImages);
    onSprite_ = std::move(onSprite);
    offSprite_ = std::move(offSprite);
}

void StarsView::Set(int onStarsCount) {
    for (std::size_t i = 0; i < starImages_.size(); ++i) {
        if (Engine::Image* star = starImages_[i].Get()) {
            // The index is cast to int, not the count to unsigned: a negative count would
            // otherwise turn into a huge one and light every star.
            star->SetSprite(static_cast<int>(i) < onStarsCount ? onSprite_ : offSprite_);
        }
    }
}

namespace Achievements {

void RewardButton::SetParts(Engine::Button* button, Engine::Text* text,
                            UI::ReceivedItemGroupSmallView* items) {
    button_ = button;
    text_ = text;
    receivedItemGroupSmallView_ = items;
}

// Subscribes through `button_`, so `SetParts` must have been called by then; with an empty ref the
// click is never hooked up.
void RewardButton::Start() {
    if (Engine::Button* button = button_.Get()) {
        button->onClick.Subscribe(this, &RewardButton::Button_OnClick);
    }
}

void RewardButton::SetReceivedItems(const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems) {
    if (UI::ReceivedItemGroupSmallView* view = receivedItemGroupSmallView_.Get()) {
        view->Set(receivedItems);
    }
}

// Switches label, colour and button together, so the cell cannot read as ready while the button is
// locked. The label is looked up at each call and follows the language set at that moment.
void RewardButton::Interactable(bool value) {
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

}  // namespace Achievements

void AchievementView::SetParts(const Parts& parts) {
    iconImage_ = parts.iconImage;
    starsView_ = parts.starsView;
    nameText_ = parts.nameText;
    progressFillView_ = parts.progressFillView;
    progressText_ = parts.progressText;
    rewardButton_ = parts.rewardButton;
    completeAllTasksGO_ = parts.completeAllTasksGO;
}

void AchievementView::Start() {
    if (Achievements::RewardButton* button = rewardButton_.Get()) {
        button->onClicked.Subscribe(this, &AchievementView::RewardButton_OnClick);
    }
}

// `key` is not interpreted here, only handed back with the click event so the listener can tell
// the rows apart. Only the icon is drawn now; the rest waits for `UpdateContent`.
void AchievementView::Set(int key, std::shared_ptr<Achievement> achievement) {
    key_ = key;
    achievement_ = std::move(achievement);
    if (Engine::Image* icon = iconImage_.Get(); icon != nullptr && achievement_ != nullptr) {
        icon->SetSprite(AchievementResources::GetSprite(achievement_->TypeId()));
        icon->SetNativeSize();
    }
}

// Chooses between three states: all done, a reward due, or still working on a task. Without an
// achievement, tasks or a task to show it returns early and the row keeps what it showed before.
void AchievementView::UpdateContent() {
    if (achievement_ == nullptr || achievement_->Tasks().empty()) {
        return;
    }
    const Achievement& achievement = *achievement_;
    const int received = achievement.RewardReceiveCount();
    const int completed = achievement.TaskCompleteCount();
    // Reaching the last task is not enough; the row stays open until its reward is taken too. With
    // 3 of 3 reached and 2 taken, `rewardDue` holds and the button remains.
    const bool allDone = achievement.IsAllTaskCompleted() && received >= completed;
    const bool rewardDue = !allDone && received < completed;
    std::shared_ptr<AchievementTask> task;
    if (allDone) {
        task = achievement.Tasks().back();
    } else if (rewardDue) {
        // Rewards are taken in task order, so the number taken is also the index of the first
        // unpaid task: with 1 taken and 2 reached, this is the second task. The index stays in
        // range as long as no more tasks are counted as reached than the list holds.
        task = achievement.Tasks()[static_cast<std::size_t>(received)];
    } else {
        task = achievement.CurrentTask();
    }
    if (task == nullptr) {
        return;
    }
    if (StarsView* stars = starsView_.Get()) {
        // Counts rewards taken, not tasks reached, so a star lights up only after its reward is
        // collected.
        stars->Set(received);
    }
    if (Engine::Text* name = nameText_.Get()) {
        const std::string title = AchievementResources::GetName(achievement.TypeId(), *task);
        const std::string addition = AchievementResources::GetAddition(achievement.TypeId());
        // The second line is smaller and light blue through markup, which shows properly only
        // because `CreateTemplate` turns rich text on for this label.
        name->SetText(addition.empty()
                          ? title
                          : Base::Format("{0}\n<size=35><color=#97E1FF>{1}</color></size>", title, addition));
    }
    SetActive(progressFillView_, !allDone);
    SetActive(progressText_, !allDone);
    SetActive(rewardButton_, !allDone);
    // Passes the plain pointer to reach the first overload; the ref itself would pick the
    // template, which is meant for components.
    SetActive(completeAllTasksGO_.Get(), allDone);
    // Bar, text and button are hidden by now, so their old contents can stay.
    if (allDone) {
        return;
    }
    if (Achievements::RewardButton* button = rewardButton_.Get()) {
        button->SetReceivedItems(task->ReceivedItems);
        // While no reward is due the cell still shows what the current task will give, with the
        // button locked.
        button->Interactable(rewardDue);
    }
    if (Engine::Text* progress = progressText_.Get()) {
        progress->SetText(Base::Format("{0}/{1}", achievement.CurrentValue(), task->TaskValue));
    }
    if (UI::ProgressFillView* bar = progressFillView_.Get()) {
        // The casts keep the fraction, as 30 of 40 would be 0 in whole numbers instead of 0.75. A
        // task with target 0 counts as full, which also avoids dividing by zero.
        bar->Set(task->TaskValue != 0
                     ? static_cast<float>(achievement.CurrentValue()) / static_cast<float>(task->TaskValue)
                     : 1.0f);
    }
}

void AchievementView::RewardButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onRewardButtonClicked.Raise(key_);
}

Engine::GameObject* AchievementView::CreateTemplate() {
    Engine::GameObject* root = Engine::UiBuilder::CreatePanel(nullptr, "AchievementView", {1000.0f, 240.0f},
                                                              Engine::Color::FromBytes(30, 45, 70))
                                   ->GetGameObject();
    auto* view = root->AddComponent<AchievementView>();
    Parts parts;
    parts.iconImage = Engine::UiBuilder::CreatePanel(root, "IconImage", {140.0f, 140.0f},
                                                     Engine::Color::White(), {-400.0f, 20.0f});
    parts.iconImage->SetRaycastTarget(false);
    Engine::GameObject* starsRoot =
        Engine::UiBuilder::CreateRect(root, "StarsView", {180.0f, 50.0f}, {-400.0f, -85.0f})->GetGameObject();
    std::vector<Engine::Ref<Engine::Image>> stars;
    // The stars sit at -60, 0 and 60; being 50 wide, they leave gaps of 10 and fit the 180 wide
    // strip.
    for (int i = 0; i < 3; ++i) {
        Engine::Image* star = Engine::UiBuilder::CreatePanel(starsRoot, "Star" + std::to_string(i),
                                                             {50.0f, 50.0f}, Engine::Color::White(),
                                                             {-60.0f + 60.0f * static_cast<float>(i), 0.0f});
        star->SetRaycastTarget(false);
        stars.emplace_back(star);
    }
    parts.starsView = starsRoot->AddComponent<StarsView>();
    parts.starsView->SetParts(std::move(stars), Engine::Resources::Load<Engine::Sprite>(kStarOnSprite),
                              Engine::Resources::Load<Engine::Sprite>(kStarOffSprite));
    parts.nameText = Engine::UiBuilder::CreateText(root, "NameText", "", {520.0f, 120.0f}, 40);
    parts.nameText->GetRectTransform()->SetAnchoredPosition({-40.0f, 50.0f});
    parts.nameText->SetSupportRichText(true);
    parts.nameText->SetRaycastTarget(false);
    parts.progressFillView = RowTemplate::CreateProgressBar(root, {520.0f, 40.0f}, {-40.0f, -60.0f});
    parts.progressText = Engine::UiBuilder::CreateText(root, "ProgressText", "", {520.0f, 40.0f}, 30);
    // Same place and size as the bar, so the numbers are read on top of it.
    parts.progressText->GetRectTransform()->SetAnchoredPosition({-40.0f, -60.0f});
    parts.progressText->SetRaycastTarget(false);
    const RowTemplate::RewardCell cell = RowTemplate::CreateRewardCell(root, {350.0f, 0.0f});
    parts.rewardButton = cell.root->AddComponent<Achievements::RewardButton>();
    parts.rewardButton->SetParts(cell.button, cell.text, cell.items);
    // Shares its position with the reward cell; `UpdateContent` shows one or the other, never
    // both.
    parts.completeAllTasksGO =
        RowTemplate::CreateMark(root, "CompleteAllTasksGO", {200.0f, 120.0f}, {350.0f, 0.0f});
    view->SetParts(parts);
    return root;
}

}  // namespace Ornavel::Menu
