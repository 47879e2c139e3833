/*
 * Turns two teams' points into a split position and lays the bar out from it. `Init` picks the
 * opponent, places the emblems and fill sprites, then calls `SetPoints`, which writes the numbers
 * and the lead and passes the result to a `SetProgress` overload. The float overload does all the
 * layout, measuring from the opponent's fill, which keeps the full width while the player's fill
 * is resized over it. `Init` must come before any other `SetPoints` call, since the two team ids
 * it stores decide whose points are read.
 */
#include "ui/views/TeamProgressView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/Format.h"
#include "data/events/BattleEventResources.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/views/TeamIconView.h"
#include "ui/look/Look.h"

namespace Ornavel::Menu::BattleEvents {

void TeamProgressView::Init(int battleEventTypeId, int playerTeamId, const Points& points) {
    playerTeamId_ = playerTeamId;
    opponentTeamId_ = 0;
    // The first team in the map's order that is not the player's becomes the opponent, and later
    // ones are ignored. With the player in team 1 and entries for 1, 2 and 3 in that order, it is
    // 2. If no other team is listed, the id stays 0.
    for (const auto& [teamId, value] : points) {
        if (teamId != playerTeamId) {
            opponentTeamId_ = teamId;
            break;
        }
    }
    const std::pair<Engine::RectTransform*, int> icons[] = {{playerIconContainer_.Get(), playerTeamId_},
                                                            {opponentIconContainer_.Get(), opponentTeamId_}};
    for (const auto& [container, teamId] : icons) {
        if (container != nullptr) {
            // A team without an emblem gets no map entry, which is how `TeamIcon` later comes to
            // return null for it.
            if (TeamIconView* icon = BattleEventResources::GetTeamIconView<TeamIconView>(
                    battleEventTypeId, teamId, container->GetGameObject()->GetTransform())) {
                teamIconViews_.Set(teamId, Engine::Ref<TeamIconView>(icon));
            }
        }
    }
    const std::pair<Engine::Image*, int> fills[] = {{playerFillImage_.Get(), playerTeamId_},
                                                    {opponentFillImage_.Get(), opponentTeamId_}};
    for (const auto& [image, teamId] : fills) {
        // Null when `teamProperties` has no entry for the id, as with an opponent id of 0 under
        // the entries `Create` makes; the fill then keeps its present sprite.
        const TeamProperties* properties = PropertiesOf(teamId);
        if (image != nullptr && properties != nullptr) {
            image->SetSprite(properties->fillSprite);
        }
    }
    SetPoints(points);
}

void TeamProgressView::SetPoints(const Points& value) {
    points_ = value;
    const int player = PointsOf(playerTeamId_);
    const int opponent = PointsOf(opponentTeamId_);
    if (Engine::Text* text = playerPointsText_.Get()) {
        text->SetText(std::to_string(player));
    }
    if (Engine::Text* text = opponentPointsText_.Get()) {
        text->SetText(std::to_string(opponent));
    }
    Engine::Text* difference = differencePointsText_.Get();
    Engine::Image* differenceFill = differenceFillImage_.Get();
    // A tie is settled here because the points overload of `SetProgress` takes the logarithm of
    // the lead, which has no finite value at 0.
    if (player == opponent) {
        if (difference != nullptr) {
            difference->GetGameObject()->SetActive(false);
        }
        if (differenceFill != nullptr) {
            differenceFill->GetGameObject()->SetActive(false);
        }
        SetProgress(0.5f);
        return;
    }
    const bool leads = player > opponent;
    if (difference != nullptr) {
        difference->GetGameObject()->SetActive(true);
        // One side is widened before the subtraction, so scores far apart, such as 2000000000 and
        // -2000000000, do not overflow an int. The sign is dropped because the label's position
        // and the strip's sprite tell who leads.
        difference->SetText(Base::Format("+ {0}", std::llabs(static_cast<long long>(player) - opponent)));
        difference->GetRectTransform()->SetAnchoredPosition(leads ? playerDifferencePointsTextPosition
                                                                  : opponentDifferencePointsTextPosition);
    }
    if (differenceFill != nullptr) {
        differenceFill->GetGameObject()->SetActive(true);
        if (const TeamProperties* properties = PropertiesOf(leads ? playerTeamId_ : opponentTeamId_)) {
            differenceFill->SetSprite(properties->differenceFillSprite);
        }
    }
    SetProgress(player, opponent);
}

// Needs two different scores. The divisor grows with the digits of the smaller score, so the same
// lead counts for less at higher totals: 1200 to 1000 has 4 digits and gives 0.01 * ln 200 / ln
// 1.4, about 0.157, so a split of 0.657. With 220 to 20 there are 2 digits, and the split is about
// 0.79.
void TeamProgressView::SetProgress(int playerTeamPoints, int opponentTeamPoints) {
    const auto digits =
        static_cast<double>(std::to_string(std::min(playerTeamPoints, opponentTeamPoints)).size());
    const double lead = std::fabs(static_cast<double>(playerTeamPoints) - opponentTeamPoints);
    const auto share = static_cast<float>(0.01 * std::log(lead) / std::log(1.0 + 0.1 * digits));
    SetProgress(playerTeamPoints > opponentTeamPoints ? 0.5f + share : 0.5f - share);
}

void TeamProgressView::SetProgress(float value) {
    // Stored as given, before clamping, so `Progress` can return a value outside 0 to 1: 200 to 0
    // yields about 1.056, which the layout below treats as 1.
    progress_ = value;
    Engine::Image* opponent = opponentFillImage_.Get();
    if (opponent == nullptr) {
        return;
    }
    // The opponent's fill serves as the ruler because its own width is not changed here. For a
    // width of 800 and a value of 0.75, x is 600: the player's fill becomes 600 wide, the arrow
    // stands at 600, and the lead strip is |400 - 600| = 200 wide.
    const Engine::Vector2 size = opponent->GetRectTransform()->Size();
    const float x = size.x * std::clamp(value, 0.0f, 1.0f);
    if (Engine::Image* player = playerFillImage_.Get()) {
        player->GetRectTransform()->SetSizeDelta({x, size.y});
    }
    if (Engine::Image* arrow = arrowImage_.Get()) {
        Engine::RectTransform* rect = arrow->GetRectTransform();
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    }
    if (Engine::Image* fill = differenceFillImage_.Get()) {
        Engine::RectTransform* rect = fill->GetRectTransform();
        rect->SetSizeDelta({std::fabs(0.5f * size.x - x), rect->Size().y});
        // The strip's width is always an absolute distance, so its direction comes from mirroring
        // it on x when the split lies left of the middle.
        fill->GetTransform()->SetLocalScale(value < 0.5f ? Engine::Vector3(-1.0f, 1.0f, 1.0f)
                                                         : Engine::Vector3::One());
    }
}

void TeamProgressView::ShowIconReceiveAnimation(int teamId) {
    if (TeamIconView* icon = TeamIcon(teamId)) {
        icon->ShowReceiveAnimation();
    }
}

// Null both when the team has no entry and when the stored reference yields nothing, so callers
// need a single check.
TeamIconView* TeamProgressView::TeamIcon(int teamId) const {
    const Engine::Ref<TeamIconView>* icon = teamIconViews_.Get(teamId);
    return icon != nullptr ? icon->Get() : nullptr;
}

int TeamProgressView::PointsOf(int teamId) const {
    const int* value = points_.Get(teamId);
    return value != nullptr ? *value : 0;
}

// The result points into the public `teamProperties` vector, so use it at once and do not hold it
// across a change to that vector.
const TeamProgressView::TeamProperties* TeamProgressView::PropertiesOf(int teamId) const {
    for (const TeamProperties& properties : teamProperties) {
        if (properties.teamId == teamId) {
            return &properties;
        }
    }
    return nullptr;
}

TeamProgressView* TeamProgressView::Create(Engine::GameObject* parent, float width) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(parent, "TeamProgressView", {width, 60.0f});
    Engine::GameObject* root = rect->GetGameObject();
    auto* view = root->AddComponent<TeamProgressView>();
    const auto sprite = [](const std::string& name) {
        return std::make_shared<const Engine::Sprite>(name, "BattleEvents/" + name, 8, 8);
    };
    view->teamProperties = {{1, sprite("TeamFill_1"), sprite("TeamDifferenceFill_1")},
                            {2, sprite("TeamFill_2"), sprite("TeamDifferenceFill_2")}};
    // Anchor and pivot both sit at the left edge, so a bar grows rightwards when widened and its x
    // counts from the root's left end. `SetProgress` relies on this to use one x as both a width
    // and a position.
    const auto bar = [root, width](const char* name, Engine::Color colour) {
        Engine::Image* image = Engine::UiBuilder::CreatePanel(root, name, {width, 40.0f}, colour);
        image->SetRaycastTarget(false);
        Engine::RectTransform* fill = image->GetRectTransform();
        fill->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        fill->SetPivot({0.0f, 0.5f});
        fill->SetAnchoredPosition({0.0f, 0.0f});
        return image;
    };
    // Created before the player's fill, so that the player's is drawn on top and hides it up to
    // the split.
    view->opponentFillImage_ = bar("OpponentFillImage", BattleEventResources::GetTeamColor(2));
    view->playerFillImage_ = bar("PlayerFillImage", BattleEventResources::GetTeamColor(1));
    Engine::Image* difference =
        Engine::UiBuilder::CreatePanel(root, "DifferenceFillImage", {0.0f, 40.0f}, Engine::Color::White());
    difference->SetRaycastTarget(false);
    view->differenceFillImage_ = difference;
    // Built as a bar for the left-edge anchoring alone, then cut down to its real size on the next
    // line.
    Engine::Image* arrow = bar("ArrowImage", Engine::Color::White());
    arrow->GetRectTransform()->SetSizeDelta({12.0f, 60.0f});
    view->arrowImage_ = arrow;
    // The teams' points stand over the page's art (the opponent's over its emblem): each reads on
    // a plate of its own.
    view->playerPointsText_ = Engine::UiBuilder::CreateText(root, "PlayerPointsText", "", {140.0f, 50.0f});
    view->playerPointsText_->GetRectTransform()->SetAnchoredPosition({-width / 2.0f + 100.0f, 50.0f});
    UI::Look::AddPlate(view->playerPointsText_.Get(), 2.0f);
    view->opponentPointsText_ =
        Engine::UiBuilder::CreateText(root, "OpponentPointsText", "", {140.0f, 50.0f});
    view->opponentPointsText_->GetRectTransform()->SetAnchoredPosition({width / 2.0f - 100.0f, 50.0f});
    UI::Look::AddPlate(view->opponentPointsText_.Get(), 2.0f);
    view->differencePointsText_ =
        Engine::UiBuilder::CreateText(root, "DifferencePointsText", "", {200.0f, 50.0f});
    // The emblems stand 60 beyond the bar's ends and the points 100 inside them: for a width of
    // 800, at x -460 and 460, and at -300 and 300.
    view->playerIconContainer_ = Engine::UiBuilder::CreateRect(root, "PlayerIconContainer", {100.0f, 100.0f},
                                                               {-width / 2.0f - 60.0f, 0.0f});
    view->opponentIconContainer_ = Engine::UiBuilder::CreateRect(
        root, "OpponentIconContainer", {100.0f, 100.0f}, {width / 2.0f + 60.0f, 0.0f});
    return view;
}

}  // namespace Ornavel::Menu::BattleEvents
