/*
 * Shows one rank as a row with its name, cup and point range on the left and its rewards on the
 * right. CreateTemplate builds the row and sets the references, and Init then fills it from a
 * Rank. Init expects a fresh row, because it adds reward views and removes none.
 */
#include "windows/rating/RankRewardView.h"

#include "base/Format.h"
#include "data/seasons/RankResources.h"
#include "data/stuff/ReceivedItemResources.h"
#include "data/seasons/Season.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/views/ReceivedItemView.h"

namespace Ornavel::UI::Window::Rating {

void RankRewardView::Init(const std::shared_ptr<Rank>& rank, int lastRankNumber) {
    if (rank == nullptr) {
        return;
    }
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(RankResources::GetName(*rank));
    }
    if (Engine::Image* image = nameBgImage_.Get()) {
        image->SetColor(RankResources::GetBgColor(*rank));
    }
    if (Engine::Image* cup = coupImage_.Get()) {
        cup->SetSprite(RankResources::GetCup2Icon(rank->Number));
        cup->SetNativeSize();
    }
    // The last rank has no upper end, so only its minimum is written. With lastRankNumber 10, a
    // rank 9 of 800 to 899 points reads "800-899", and a rank 10 starting at 900 reads "900+".
    if (Engine::Text* text = rankRangeText_.Get()) {
        text->SetText(rank->Number < lastRankNumber
                          ? Base::Format("{0}-{1}", rank->MinRankPoins, rank->MaxRankPoins)
                          : Base::Format("{0}+", rank->MinRankPoins));
    }
    Engine::RectTransform* content = rewardContent_.Get();
    if (content == nullptr) {
        return;
    }
    for (const std::shared_ptr<ReceivedItem>& item : rank->ReceivedItems) {
        if (item == nullptr) {
            continue;
        }
        // The scale is read here, so a different receivedItemViewScale has to be set before Init
        // is called.
        UI::ReceivedItemView* view = ReceivedItemResources::LoadReceivedItemView(
            *item, content->GetGameObject()->GetTransform(), Engine::Vector3::Zero(), receivedItemViewScale);
        if (view != nullptr) {
            view->SetName("");
        }
    }
}

Engine::GameObject* RankRewardView::CreateTemplate() {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(nullptr, "RankRewardView", {900.0f, 240.0f});
    Engine::GameObject* root = rect->GetGameObject();
    // Repeats the 900 by 240 of the rect as preferred size, so a layout group above the row can
    // reserve that much space.
    auto* element = root->AddComponent<Engine::LayoutElement>();
    element->SetPreferredWidth(900.0f);
    element->SetPreferredHeight(240.0f);
    auto* view = root->AddComponent<RankRewardView>();
    // Same place and size as the name label, and created before it so that the rank's colour lies
    // behind the text.
    Engine::Image* nameBg = Engine::UiBuilder::CreatePanel(root, "NameBgImage", {300.0f, 60.0f},
                                                           Engine::Color::White(), {-300.0f, 80.0f});
    nameBg->SetRaycastTarget(false);
    view->nameBgImage_ = nameBg;
    view->nameText_ = WindowTemplate::CreateLabel(root, "NameText", {300.0f, 60.0f}, {-300.0f, 80.0f}, 32);
    Engine::Image* cup = Engine::UiBuilder::CreatePanel(root, "CoupImage", {120.0f, 120.0f},
                                                        Engine::Color::White(), {-300.0f, -30.0f});
    cup->SetRaycastTarget(false);
    view->coupImage_ = cup;
    view->rankRangeText_ =
        WindowTemplate::CreateLabel(root, "RankRangeText", {300.0f, 50.0f}, {-300.0f, -100.0f}, 28);
    Engine::RectTransform* rewards =
        Engine::UiBuilder::CreateRect(root, "RewardContent", {560.0f, 220.0f}, {150.0f, 0.0f});
    auto* layout = rewards->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->SetSpacing(10.0f);
    // With size control and forced expansion both off, the group only places the rewards side by
    // side, and their own sizes are kept.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    view->rewardContent_ = rewards;
    return root;
}

}  // namespace Ornavel::UI::Window::Rating
