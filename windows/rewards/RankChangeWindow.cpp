/*
 * Presents a season rank by filling the window's labels and emblem container from a Rank and from
 * the season data in DataManager. Show opens the window first and then fills it, searching the
 * season's ranks for the one numbered just below to work out the gain in experience. The reward
 * sound is not part of Show: the constructor ties it to a named animation event. CreateTemplate
 * builds the panel and fills the references Show reads.
 */
#include "windows/rewards/RankChangeWindow.h"

#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/DataManager.h"
#include "data/seasons/RankResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/OpaqueWindowTemplate.h"
#include "windows/rewards/RewardWindow.h"
#include "ui/views/RankView.h"

namespace Ornavel::UI::Window {

RankChangeWindow::RankChangeWindow() {
    // The name must match the event in the show animation, or the sound stays silent.
    RegisterAnimationEvent("OnPlaySound", [this] { OnPlaySound(); });
}

void RankChangeWindow::Show(bool /*animation*/) {
    Base::Log::Warning("RankChangeWindow", "Use another Show");
}

void RankChangeWindow::Show(const std::shared_ptr<Rank>& rank, bool animation) {
    BaseWindow::Show(animation);
    // Without a rank the window is already open at this point but keeps its earlier contents.
    if (!rank) {
        return;
    }
    RankResources::LoadRankView(rank, rankContainer_.Get());
    if (Engine::Text* text = rankNameText_.Get()) {
        text->SetText(RankResources::GetName(rank->Number));
    }
    if (Engine::Text* text = expText_.Get()) {
        text->SetText(std::to_string(rank->RewardExp));
    }
    std::shared_ptr<Rank> previous;
    if (const std::shared_ptr<SeasonInfo>& season = DataManager::Instance()->SeasonInfo()) {
        for (const auto& [number, candidate] : season->Ranks) {
            // The match is on Number, not on the map key, and empty entries are skipped. For rank
            // 5 the loop stops at the entry numbered 4; the lowest rank finds none.
            if (candidate && candidate->Number == rank->Number - 1) {
                previous = candidate;
                break;
            }
        }
    }
    if (Engine::Text* text = addExpText_.Get()) {
        // Hiding the label keeps an old increase from showing when there is no lower rank. With
        // rewards of 500 and 350 it reads "150".
        text->GetGameObject()->SetActive(previous != nullptr);
        if (previous) {
            text->SetText(std::to_string(rank->RewardExp - previous->RewardExp));
        }
    }
}

void RankChangeWindow::OnPlaySound() {
    Core::AudioManager::Instance()->PlaySound(RewardWindow::kRewardSound);
}

Engine::GameObject* RankChangeWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("RankChangeWindow");
    auto* window = root->AddComponent<RankChangeWindow>();
    Engine::GameObject* panel = OpaqueWindowTemplate::Dress(window, OpaqueWindowTemplate::kRewardController);
    window->rankContainer_ =
        Engine::UiBuilder::CreateRect(panel, "RankContainer", {400.0f, 400.0f}, {0.0f, 250.0f})
            ->GetTransform();
    window->rankNameText_ =
        WindowTemplate::CreateLabel(panel, "RankNameText", {1000.0f, 100.0f}, {0.0f, -20.0f}, 60);
    window->expText_ = WindowTemplate::CreateLabel(panel, "ExpText", {400.0f, 80.0f}, {-100.0f, -160.0f}, 48);
    window->addExpText_ =
        WindowTemplate::CreateLabel(panel, "AddExpText", {300.0f, 80.0f}, {200.0f, -160.0f}, 40);
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "OkButton", "button_ok", {420.0f, 130.0f}, {0.0f, -700.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
