/*
 * Fills the event page's header and keeps it in step with later standings. Init sets the starting
 * values and starts the countdown to the event's end. SetTeamPoints then compares each new set
 * with the stored teamPoints_, announces the differences and stores the set for the next
 * comparison. Its first call stores without announcing, so a gap between Init's starting values
 * and the first reply raises no numbers.
 */
#include "menu/battleevents/TopPanelView.h"

#include <string>

#include "core/CommonResources.h"
#include "core/SystemExtensions.h"
#include "core/localization/Localization.h"
#include "core/time/TimeManager.h"
#include "data/events/BattleEvent.h"
#include "data/events/BattleEventResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/views/TeamProgressView.h"
#include "ui/widgets/PopUpView.h"

namespace Ornavel::Menu::BattleEvents {

void TopPanelView::Init(const BattleEvent& battleEvent, const BattleEventInfo* battleEventInfo) {
    playerTeamId_ = battleEvent.TeamId;
    // Standings without any team are treated like missing ones: teams 1 and 2 are entered with 0,
    // so the bar gets an entry for both.
    if (battleEventInfo != nullptr && !battleEventInfo->TeamPoints.Empty()) {
        teamPoints_ = battleEventInfo->TeamPoints;
    } else {
        teamPoints_ = Points();
        teamPoints_.Set(1, 0);
        teamPoints_.Set(2, 0);
    }
    if (TeamProgressView* bar = teamProgressView_.Get()) {
        bar->Init(battleEvent.TypeId, playerTeamId_, teamPoints_);
    }
    SetUserPlace(battleEventInfo != nullptr ? battleEventInfo->UserPlace : 0);
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(BattleEventResources::GetName(battleEvent.TypeId));
    }
    if (Engine::RectTransform* container = bannerContainer_.Get()) {
        BattleEventResources::GetBannerPageGO(battleEvent.TypeId, container->GetGameObject()->GetTransform());
    }
    // The time left is measured once against NetworkDateTime; from then on the timer's own count
    // of passed seconds drives the label.
    const auto total = static_cast<float>(
        (battleEvent.EndDate - Core::TimeManager::Instance()->NetworkDateTime()).TotalSeconds());
    const Engine::Ref<Engine::Text> dateEnd = dateEndText_;
    // A repeated Init stops the previous countdown before replacing it, so two timers do not write
    // to the same label.
    if (timer_ != nullptr) {
        timer_->Cancel();
    }
    // The callbacks capture a reference to the label and not the view, and test it on each run.
    // The first one clears the label at the end; the other formats what is left, so 600 of 7200
    // seconds passed shows 6600 seconds.
    timer_ = std::make_unique<Core::Timer>(
        total,
        [dateEnd] {
            if (dateEnd) {
                dateEnd->SetText("");
            }
        },
        nullptr,
        [dateEnd](float passed, float totalTime) {
            if (dateEnd) {
                dateEnd->SetText(Core::Localization::Instance()->Get(
                    "time_left", Core::SystemExtensions::ToLeftDateTimeFormat(totalTime - passed)));
            }
        },
        false, true);
    timer_->Start();
}

// The comparison has to run before the new values are stored, otherwise every difference would be
// 0.
void TopPanelView::SetTeamPoints(const Points& value) {
    TeamProgressView* bar = teamProgressView_.Get();
    if (!isFirstTeamPoints_) {
        for (const auto& [teamId, points] : value) {
            // A team not stored yet counts as 0, so all its points appear as the change. With 40
            // stored and 55 arriving the floating number is 15.
            const int* known = teamPoints_.Get(teamId);
            const int old = known != nullptr ? *known : 0;
            if (points == old) {
                continue;
            }
            // Any team other than the player's uses the opponent's container.
            Engine::RectTransform* container =
                (teamId == playerTeamId_ ? playerPopUpContiner_ : opponentPopUpContiner_).Get();
            if (container != nullptr) {
                if (Engine::GameObject* popUp =
                        Core::CommonResources::GetPopUpView(container->GetGameObject()->GetTransform())) {
                    if (auto* view = popUp->GetComponent<UI::PopUpView>()) {
                        // The difference keeps its sign, so it is negative when a team's points
                        // went down.
                        view->Set(points - old);
                    }
                }
            }
            if (bar != nullptr) {
                bar->ShowIconReceiveAnimation(teamId);
            }
        }
    }
    isFirstTeamPoints_ = false;
    // The values are merged in: a team absent from this set keeps its stored points. The bar below
    // receives only the set as it came.
    for (const auto& [teamId, points] : value) {
        teamPoints_.Set(teamId, points);
    }
    if (bar != nullptr) {
        bar->SetPoints(value);
    }
}

void TopPanelView::SetUserPlace(int value) {
    if (Engine::Text* text = userPlaceText_.Get()) {
        text->SetText(std::to_string(value));
    }
}

// Stops the countdown with the view; the timer is null if Init never ran.
void TopPanelView::OnDestroy() {
    if (timer_ != nullptr) {
        timer_->Cancel();
    }
}

TopPanelView* TopPanelView::Create(Engine::GameObject* parent) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(parent, "TopPanelView", {1080.0f, 520.0f});
    Engine::GameObject* root = rect->GetGameObject();
    auto* view = root->AddComponent<TopPanelView>();
    view->bannerContainer_ = Engine::UiBuilder::CreateRect(root, "BannerContainer", {1080.0f, 520.0f});
    view->nameText_ = Engine::UiBuilder::CreateText(root, "NameText", "", {900.0f, 80.0f}, 48);
    view->nameText_->GetRectTransform()->SetAnchoredPosition({0.0f, 200.0f});
    view->dateEndText_ = Engine::UiBuilder::CreateText(root, "DateEndText", "", {600.0f, 50.0f}, 30);
    view->dateEndText_->GetRectTransform()->SetAnchoredPosition({0.0f, 130.0f});
    view->userPlaceText_ = Engine::UiBuilder::CreateText(root, "UserPlaceText", "", {200.0f, 60.0f}, 40);
    view->userPlaceText_->GetRectTransform()->SetAnchoredPosition({0.0f, -180.0f});
    TeamProgressView* bar = TeamProgressView::Create(root, 700.0f);
    bar->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, -60.0f});
    view->teamProgressView_ = bar;
    // The number containers stand 350 units to either side of the centre, the player's on the
    // left, and 100 units above the bar's position.
    view->playerPopUpContiner_ =
        Engine::UiBuilder::CreateRect(root, "PlayerPopUpContiner", {200.0f, 100.0f}, {-350.0f, 40.0f});
    view->opponentPopUpContiner_ =
        Engine::UiBuilder::CreateRect(root, "OpponentPopUpContiner", {200.0f, 100.0f}, {350.0f, 40.0f});
    return view;
}

}  // namespace Ornavel::Menu::BattleEvents
