/*
 * Lists the rewards of the season's ranks and runs a countdown to the season's end. Create makes
 * the templates, label and scroll view that the other methods use, so it comes first. Init fills
 * the list from the season held by DataManager, while Show and Hide deal only with the countdown.
 * Without a season, Init adds no rows and Show starts no timer.
 */
#include "windows/rating/SeasonInfoPage.h"

#include "core/SystemExtensions.h"
#include "core/behaviours/RectTransformExtensions.h"
#include "core/localization/Localization.h"
#include "core/time/TimeManager.h"
#include "core/time/Timer.h"
#include "data/DataManager.h"
#include "data/seasons/Season.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/look/Look.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/rating/RankRewardView.h"

namespace Ornavel::UI::Window::Rating {

namespace {

Engine::GameObject* CreateSeparator() {
    Engine::Image* line = Engine::UiBuilder::CreatePanel(nullptr, "Separator", {860.0f, 4.0f},
                                                         Engine::Color::FromBytes(255, 255, 255, 90));
    line->SetRaycastTarget(false);
    line->GetGameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(4.0f);
    return line->GetGameObject();
}

}  // namespace

SeasonInfoPage::SeasonInfoPage() = default;
SeasonInfoPage::~SeasonInfoPage() = default;

// Rows are appended and none are removed here, so a second call would list the ranks twice.
void SeasonInfoPage::Init() {
    Page::Init();
    const std::shared_ptr<SeasonInfo>& season = DataManager::Instance()->SeasonInfo();
    Engine::ScrollRect* scroll = scrollRect_.Get();
    Engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    // The count check also guards the back() call below, which needs at least one rank.
    if (season == nullptr || content == nullptr || season->Ranks.Count() == 0) {
        return;
    }
    // Each row gets the number of the season's last rank as well as its own rank; 0 stands in when
    // the last entry is null.
    const std::shared_ptr<Rank> last = season->Ranks.Values().back();
    const int lastRankNumber = last != nullptr ? last->Number : 0;
    const std::size_t count = season->Ranks.Count();
    std::size_t index = 0;
    for (const auto& [key, rank] : season->Ranks) {
        ++index;
        if (rank == nullptr || rank->ReceivedItems.empty()) {
            continue;
        }
        if (auto* view = rankRewardViewTemplate_->Instantiate<RankRewardView>(content->GetGameObject())) {
            view->Init(rank, lastRankNumber);
        }
        // No line follows the last entry: with 4 ranks that all have rewards, ranks 1 to 3 get one
        // and rank 4 does not.
        if (index < count) {
            separatorTemplate_->Instantiate(content->GetGameObject());
        }
    }
    // Runs after the loop so that one layout pass takes in all the new rows.
    Core::RectTransformExtensions::ForceUpdateLayout(content);
}

void SeasonInfoPage::Show() {
    Page::Show();
    const std::shared_ptr<SeasonInfo>& season = DataManager::Instance()->SeasonInfo();
    if (season == nullptr) {
        return;
    }
    // Show may come again without a Hide between, so the running timer is cancelled before a new
    // one replaces it.
    if (timer_ != nullptr) {
        timer_->Cancel();
    }
    // The time left is measured against network time, not the device clock, and afresh on each
    // Show.
    const auto seconds = static_cast<float>(
        (season->EndDate - Core::TimeManager::Instance()->NetworkDateTime()).TotalSeconds());
    // The callbacks hold this reference instead of the page and test it on each call, so a
    // destroyed label is skipped.
    const Engine::Ref<Engine::Text> text = seasonDateEndText_;
    timer_ = std::make_unique<Core::Timer>(
        seconds,
        [text] {
            if (text) {
                text->SetText("");
            }
        },
        nullptr,
        [text](float passed, float total) {
            // The label counts down although the timer counts up: with 90 seconds in total and 30
            // passed, it shows 60 left.
            if (text) {
                text->SetText(Core::Localization::Instance()->Get(
                    "time_left", Core::SystemExtensions::ToLeftDateTimeFormat(total - passed)));
            }
        },
        false, true);
    timer_->Start();
}

void SeasonInfoPage::Hide() {
    // The cancelled timer stays in the field, so GetTimer still returns it until the next Show
    // replaces it.
    if (timer_ != nullptr) {
        timer_->Cancel();
    }
    Page::Hide();
}

SeasonInfoPage* SeasonInfoPage::Create(Engine::GameObject* parent, Engine::Vector2 size) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(parent, "SeasonInfoPage", size);
    auto* page = rect->GetGameObject()->AddComponent<SeasonInfoPage>();
    page->rankRewardViewTemplate_ = std::make_shared<const Engine::Template>(
        "Windows/Rating/RankRewardView", Ornavel::UI::Look::Dressed(&RankRewardView::CreateTemplate));
    page->separatorTemplate_ = std::make_shared<const Engine::Template>(
        "Windows/Rating/Separator", Ornavel::UI::Look::Dressed(&CreateSeparator));
    page->seasonDateEndText_ = WindowTemplate::CreateLabel(
        rect->GetGameObject(), "SeasonDateEndText", {800.0f, 60.0f}, {0.0f, size.y / 2.0f - 40.0f}, 30);
    // The list gives up 100 units of height and moves down by half of that, which keeps its bottom
    // edge on the page's and frees a strip on top for the label. For a height of 1000 it is 900
    // high and spans -500 to 400, below the label centred at 460.
    page->scrollRect_ =
        Engine::UiBuilder::CreateScrollView(rect->GetGameObject(), "ScrollRect", {size.x, size.y - 100.0f});
    page->scrollRect_->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition(
        {0.0f, -50.0f});
    return page;
}

}  // namespace Ornavel::UI::Window::Rating
