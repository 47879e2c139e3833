/*
 * Places a marker in the reward list by reading a row's rectangle. UpdateContent finds the row by
 * level number in the map from Init, or takes the last row when the level is null, and derives its
 * own y from it. Init must therefore come first, and the rows must already be laid out. Nothing
 * here follows later row moves, so a changed layout needs another UpdateContent.
 */
#include "menu/battleseason/SeparatorView.h"

#include "core/AudioManager.h"
#include "data/seasons/BattleSeason.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "menu/battleseason/RewardsLevelView.h"

namespace Ornavel::Menu::BattleSeason {

void SeparatorView::Awake() {
    if (Engine::Button* button = buyButton_.Get()) {
        button->onClick.Subscribe(this, &SeparatorView::BuyButton_OnClick);
    }
}

void SeparatorView::Init(const RowMap& rewardsLevelViews) {
    rewardsLevelViews_ = rewardsLevelViews;
}

void SeparatorView::UpdateContent(const std::shared_ptr<BattleSeasonRewardsLevel>& battleSeasonRewardsLevel) {
    // Done before the row is looked up, so the content's visibility is right even when no row is
    // found and the marker keeps its old place.
    if (Engine::GameObject* content = contentGO_.Get()) {
        content->SetActive(battleSeasonRewardsLevel != nullptr);
    }
    RewardsLevelView* row = nullptr;
    if (battleSeasonRewardsLevel) {
        if (const Engine::Ref<RewardsLevelView>* found =
                rewardsLevelViews_.Get(battleSeasonRewardsLevel->Level)) {
            row = found->Get();
        }
    } else if (!rewardsLevelViews_.Empty()) {
        // Last() is dereferenced at once, so the map must be known to hold a row.
        row = rewardsLevelViews_.Last()->second.Get();
    }
    Engine::RectTransform* self = selfRT_.Get();
    const Engine::VerticalLayoutGroup* layout = verticalLayoutGroup_.Get();
    if (row == nullptr || self == nullptr || layout == nullptr) {
        return;
    }
    const auto* rowRect = static_cast<const Engine::RectTransform*>(row->GetTransform());
    // Smaller y is lower. For a row at -640 with height 320, a top padding of 20 and this marker's
    // height of 120, y is -640 - 320 + 20 - 60 = -1000.
    float y = rowRect->AnchoredPosition().y - rowRect->GetRect().height +
              static_cast<float>(layout->Padding().top) - 0.5f * self->GetRect().height;
    // Below the last row the marker drops by one more spacing: with a spacing of 10, -1000 becomes
    // -1010.
    if (!battleSeasonRewardsLevel) {
        y -= layout->Spacing();
    }
    self->SetAnchoredPosition({self->AnchoredPosition().x, y});
}

void SeparatorView::BuyButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onBuyRewardsLevelButtonClicked.Raise();
}

SeparatorView* SeparatorView::Create(Engine::GameObject* content, Engine::VerticalLayoutGroup* layout) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(content, "Separator", {1000.0f, 120.0f});
    Engine::GameObject* root = rect->GetGameObject();
    // Without this the layout group would place the marker like a row and override the y set in
    // UpdateContent.
    root->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    // Anchored at the content's top centre, as the rows are, so both count y the same way.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    auto* view = root->AddComponent<SeparatorView>();
    view->verticalLayoutGroup_ = layout;
    view->selfRT_ = rect;
    // The line and the button hang under this child, so both can be hidden while the root and its
    // component stay active.
    Engine::GameObject* body = Engine::UiBuilder::CreateStretched(root, "Content")->GetGameObject();
    Engine::UiBuilder::CreatePanel(body, "Line", {1000.0f, 8.0f})->SetRaycastTarget(false);
    view->contentGO_ = body;
    view->buyButton_ =
        Engine::UiBuilder::CreateButton(body, "BuyButton", "", {260.0f, 100.0f}, {330.0f, 0.0f});
    return view;
}

}  // namespace Ornavel::Menu::BattleSeason
