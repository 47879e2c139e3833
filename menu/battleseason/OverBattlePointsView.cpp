/*
 * Turns the battle points into a surplus over the target given to Init and writes that one number
 * into both texts. UpdateContent switches only the child panel, so the root that carries the
 * component stays active and can be updated again. The target starts at 0, so until Init runs any
 * positive count is a surplus.
 */
#include "menu/battleseason/OverBattlePointsView.h"

#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace Ornavel::Menu::BattleSeason {

void OverBattlePointsView::UpdateContent(int battlePoints) {
    // In 64 bits: points near the integer limits must not wrap into a surplus.
    const std::int64_t surplus = static_cast<std::int64_t>(battlePoints) - lastTargetPoints_;
    if (Engine::GameObject* panel = swapPanel_.Get()) {
        panel->SetActive(surplus > 0);
    }
    // With a target of 1000, 1250 points write 250 into both texts, while 1000 or fewer stop here
    // and leave the old strings under the hidden panel.
    if (surplus <= 0) {
        return;
    }
    for (Engine::Text* text : {bpText_.Get(), goldText_.Get()}) {
        if (text != nullptr) {
            text->SetText(std::to_string(surplus));
        }
    }
}

OverBattlePointsView* OverBattlePointsView::Create(Engine::GameObject* parent) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(parent, "OverBattlePointsView", {1000.0f, 260.0f})->GetGameObject();
    auto* view = root->AddComponent<OverBattlePointsView>();
    Engine::GameObject* swap = Engine::UiBuilder::CreateStretched(root, "SwapPanel")->GetGameObject();
    view->swapPanel_ = swap;
    Engine::Text* bp = Engine::UiBuilder::CreateText(swap, "BattlePoints", "", {300.0f, 80.0f}, 44);
    bp->GetRectTransform()->SetAnchoredPosition({-250.0f, 0.0f});
    view->bpText_ = bp;
    Engine::Text* gold = Engine::UiBuilder::CreateText(swap, "Gold", "", {300.0f, 80.0f}, 44);
    gold->GetRectTransform()->SetAnchoredPosition({250.0f, 0.0f});
    view->goldText_ = gold;
    return view;
}

}  // namespace Ornavel::Menu::BattleSeason
