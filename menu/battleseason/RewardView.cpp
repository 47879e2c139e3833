/*
 * Fills a cell with one reward and turns its status into which of three overlays is active. Init
 * stores the reward and loads its item view into the container, without touching the overlays.
 * UpdateContent then shows at most one of the received mark, the lock and the claim button. A
 * click only reports the reward's id; the button stays up until UpdateContent gets another status.
 */
#include "menu/battleseason/RewardView.h"

#include "core/AudioManager.h"
#include "data/seasons/BattleSeason.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/views/ReceivedItemView.h"

namespace Ornavel::Menu::BattleSeason {

void RewardView::Awake() {
    // The button reference must be set by the time Awake runs, as a null one is skipped and not
    // tried again.
    if (Engine::Button* button = receiveButton_.Get()) {
        button->onClick.Subscribe(this, &RewardView::ReceiveButton_OnClick);
    }
}

void RewardView::Init(std::shared_ptr<BattleSeasonReward> reward) {
    // Stored before the checks below, so a reward without a usable item can still be claimed by
    // its id.
    reward_ = std::move(reward);
    // The order of the tests matters: front() is undefined on an empty container, and the pointer
    // it yields may itself be null.
    if (!reward_ || reward_->ReceivedItems.empty() || !reward_->ReceivedItems.front()) {
        return;
    }
    const ReceivedItem& item = *reward_->ReceivedItems.front();
    UI::ReceivedItemView* view = ReceivedItemResources::LoadReceivedItemView(item, container_.Get());
    // Kept even when loading gave null, so ItemView() reads null in that case too.
    itemView_ = Engine::Ref<UI::ReceivedItemView>(view);
    if (view == nullptr) {
        return;
    }
    Engine::Text* name = view->NameText();
    if (name != nullptr) {
        name->SetAlignment(Engine::TextAnchor::MiddleCenter);
        name->GetRectTransform()->SetSizeDelta(nameTextSizeDelta);
    }
    // A reward that is not premium keeps the background type and name colour its item view was
    // loaded with. The name text is tested again because a view may come without one.
    if (reward_->IsPremium) {
        if (Engine::Image* bg = view->BgImage()) {
            bg->SetType(Engine::Image::Type::Sliced);
        }
        if (name != nullptr) {
            name->SetColor(ReceivedItemResources::GetRarityNameColor(item));
        }
    }
}

void RewardView::UpdateContent(E_RewardStatus rewardStatus) {
    // All three start false, so NotProgress and InProgress hide every overlay, while Completed
    // turns on the claim button alone.
    bool received = false;
    bool locked = false;
    bool receive = false;
    switch (rewardStatus) {
        case E_RewardStatus::Locked:
            locked = true;
            break;
        case E_RewardStatus::NotProgress:
        case E_RewardStatus::InProgress:
            break;
        case E_RewardStatus::Completed:
            receive = true;
            break;
        case E_RewardStatus::Received:
            received = true;
            break;
        default:
            // No reward on this side, or a value from nowhere: the cell keeps what it shows.
            return;
    }
    if (Engine::GameObject* go = receivedGO_.Get()) {
        go->SetActive(received);
    }
    if (Engine::GameObject* go = lockedGO_.Get()) {
        go->SetActive(locked);
    }
    if (Engine::Button* button = receiveButton_.Get()) {
        button->GetGameObject()->SetActive(receive);
    }
}

void RewardView::ReceiveButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // The sound plays in any case, but the event needs a reward to take the id from.
    if (reward_) {
        onReceiveButtonClicked.Raise(reward_->Id);
    }
}

RewardView* RewardView::Create(Engine::GameObject* parent, const std::string& name,
                               Engine::Vector2 position) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(parent, name, {400.0f, 300.0f}, position);
    Engine::GameObject* root = rect->GetGameObject();
    auto* view = root->AddComponent<RewardView>();
    view->container_ =
        Engine::Ref<Engine::Transform>(Engine::UiBuilder::CreateRect(root, "Container", {300.0f, 300.0f}));
    // The mark and the lock share one size and place, which works because UpdateContent does not
    // show both. Neither is a raycast target, so they take no clicks.
    Engine::Image* received = Engine::UiBuilder::CreatePanel(root, "Received", {120.0f, 120.0f},
                                                             Engine::Color::White(), {120.0f, 100.0f});
    received->SetRaycastTarget(false);
    view->receivedGO_ = Engine::Ref<Engine::GameObject>(received->GetGameObject());
    Engine::Image* locked = Engine::UiBuilder::CreatePanel(root, "Locked", {120.0f, 120.0f},
                                                           Engine::Color::White(), {120.0f, 100.0f});
    locked->SetRaycastTarget(false);
    view->lockedGO_ = Engine::Ref<Engine::GameObject>(locked->GetGameObject());
    view->receiveButton_ = Engine::Ref<Engine::Button>(
        Engine::UiBuilder::CreateButton(root, "ReceiveButton", "", {300.0f, 100.0f}, {0.0f, -120.0f}));
    received->GetGameObject()->SetActive(false);
    locked->GetGameObject()->SetActive(false);
    view->receiveButton_->GetGameObject()->SetActive(false);
    return view;
}

}  // namespace Ornavel::Menu::BattleSeason
