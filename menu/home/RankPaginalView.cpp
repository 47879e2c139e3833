/*
 * Shows the season's ranks as pages of a horizontal pager, with the player's points below, and
 * plays the steps of a points change. Start makes the pages. From then on ranks_, rankViews_ and
 * the pager's pages share one index, and PageOf turns a rank number into it. SetRankPoints stores
 * the current rank and turns to it, and page changes come back through
 * PaginalScrollRect_OnPageChanged, which sets the name and the arrows. The routines change the
 * counter, scroll, or run a rank view's animation, and can be awaited one after another.
 */
#include "menu/home/RankPaginalView.h"

#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/DataManager.h"
#include "data/seasons/RankResources.h"
#include "data/seasons/Season.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/pages/PaginalScrollRect.h"
#include "ui/views/RankView.h"

namespace Ornavel::Menu::Home {

namespace {

// Used both for the pages and for the scroll area, so one page fills the area exactly. Changing it
// moves the pages, the content width and the arrows together.
constexpr float kPageWidth = 420.0f;
constexpr float kPageHeight = 420.0f;
// The arrows' distance from the centre: midway between two pages' centres, in the gap between
// their rank views (narrower than a page).
constexpr float kArrowOffset = kPageWidth / 2.0f;

void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (Engine::Button* target = button.Get()) {
        target->GetGameObject()->SetActive(shown);
    }
}

}  // namespace

RankPaginalView::RankPaginalView()
    : changeRankPointsHash_(Engine::Animator::StringToHash(kChangeRankPointsAnimation)) {
    // The animation reports its end under this name. The handler disables the animator, and that
    // is what lets ShowChangeRankPoints finish, so the name must match the one in the animation.
    RegisterAnimationEvent("OnEndChangeRankPointsAnimation", [this] { OnEndChangeRankPointsAnimation(); });
}

void RankPaginalView::SetParts(const Parts& parts) {
    animator_ = Engine::Ref<Engine::Animator>(parts.animator);
    leftButton_ = Engine::Ref<Engine::Button>(parts.leftButton);
    rightButton_ = Engine::Ref<Engine::Button>(parts.rightButton);
    paginalScrollRect_ = Engine::Ref<UI::PaginalScrollRect>(parts.paginalScrollRect);
    rankNameText_ = Engine::Ref<Engine::Text>(parts.rankNameText);
    rankPointsText_ = Engine::Ref<Engine::Text>(parts.rankPointsText);
    cupImage_ = Engine::Ref<Engine::Image>(parts.cupImage);
}

// The pager is listened to just while the view is enabled, with the matching removal in OnDisable.
// The arrows' clicks are subscribed once, in Start.
void RankPaginalView::OnEnable() {
    if (UI::PaginalScrollRect* scroll = paginalScrollRect_.Get()) {
        scroll->onPageChanged.Subscribe(this, &RankPaginalView::PaginalScrollRect_OnPageChanged);
    }
}

void RankPaginalView::OnDisable() {
    if (UI::PaginalScrollRect* scroll = paginalScrollRect_.Get()) {
        scroll->onPageChanged.Unsubscribe(this, &RankPaginalView::PaginalScrollRect_OnPageChanged);
    }
}

void RankPaginalView::Start() {
    // The enabled flag doubles as the sign that the points animation is running, so the animator
    // starts switched off.
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
    if (Engine::Button* button = leftButton_.Get()) {
        button->onClick.Subscribe(this, &RankPaginalView::LeftButton_OnClick);
    }
    if (Engine::Button* button = rightButton_.Get()) {
        button->onClick.Subscribe(this, &RankPaginalView::RightButton_OnClick);
    }
    UI::PaginalScrollRect* scroll = paginalScrollRect_.Get();
    const std::shared_ptr<SeasonInfo>& season = DataManager::Instance()->SeasonInfo();
    if (scroll == nullptr || scroll->Content() == nullptr) {
        return;
    }
    std::vector<Engine::Ref<Engine::GameObject>> pages;
    if (season != nullptr) {
        // The order of the season's ranks becomes the order of the pages. The arrows' visibility
        // relies on the numbers rising along it.
        for (const auto& [number, rank] : season->Ranks) {
            UI::RankView* view = RankResources::LoadRankView(rank, scroll->Content());
            // A rank whose view cannot be loaded gets no page. Positions count the pages made so
            // far, not the ranks seen, so no gap is left in the row.
            if (view == nullptr) {
                continue;
            }
            if (auto* rect = dynamic_cast<Engine::RectTransform*>(view->GetGameObject()->GetTransform())) {
                // Anchored to the left edge at mid-height, page i has its centre at 210 + 420 * i.
                // The first three stand at 210, 630 and 1050.
                rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
                rect->SetSizeDelta({kPageWidth, kPageHeight});
                rect->SetAnchoredPosition(
                    {kPageWidth / 2.0f + kPageWidth * static_cast<float>(pages.size()), 0.0f});
            }
            // The three lists grow together, past the skip above. Adding to one of them alone
            // would make an index point to different ranks.
            pages.emplace_back(view->GetGameObject());
            rankViews_.emplace_back(view);
            ranks_.push_back(rank);
        }
    }
    // The width is that of the pages, so three give 1260. The content's anchors stretch it from
    // bottom to top, so a height delta of 0 means the full height of the scroll area.
    scroll->Content()->SetSizeDelta({kPageWidth * static_cast<float>(pages.size()), 0.0f});
    scroll->SetPages(std::move(pages));
    if (ranks_.empty()) {
        return;
    }
    // The pager's own initialisation is switched off in Create, so it is done here, after
    // SetPages. Without ranks it is not done at all.
    scroll->Init();
    // The home page refreshes in the frame it is shown, before this hook has made the pages:
    // the points it set are applied to them now.
    if (currRank_ != nullptr) {
        SetRankPoints(currentValue_);
    }
}

// The number is searched for, since it need not equal the index. If pages exist for ranks 1, 2 and
// 4, rank 4 is page 2. An unknown number logs a warning and gives -1, which callers must test
// before indexing.
int RankPaginalView::PageOf(int number) const {
    for (std::size_t i = 0; i < ranks_.size(); ++i) {
        if (ranks_[i] != nullptr && ranks_[i]->Number == number) {
            return static_cast<int>(i);
        }
    }
    Base::Log::Warning("RankPaginalView", "No page for the rank " + std::to_string(number));
    return -1;
}

UI::RankView* RankPaginalView::ViewOf(int number) const {
    const int page = PageOf(number);
    // Null stands for two cases, a rank without a page and a view that no longer exists. The
    // routines treat both as nothing to play.
    return page >= 0 ? rankViews_[static_cast<std::size_t>(page)].Get() : nullptr;
}

void RankPaginalView::SetRankPoints(int value) {
    currRank_ = DataManager::Instance()->GetRank(value);
    // The value goes to every rank's view, not just the current one, since the player can browse
    // to the others.
    for (const Engine::Ref<UI::RankView>& view : rankViews_) {
        if (view) {
            view->SetRankPoints(value);
        }
    }
    // With no rank for these points, 0 is used for the text colour and the cup.
    const int number = currRank_ != nullptr ? currRank_->Number : 0;
    if (Engine::Text* text = rankPointsText_.Get()) {
        text->SetText(std::to_string(value));
        text->SetColor(RankResources::GetTextColor(number));
    }
    if (Engine::Image* cup = cupImage_.Get()) {
        cup->SetSprite(RankResources::GetCupIcon(number));
        cup->SetNativeSize();
    }
    // Kept also for Start: when this runs before the pages exist, the loop above has no views to
    // update, and Start calls again with this value.
    currentValue_ = value;
    ShowCurrentRank();
}

void RankPaginalView::ShowCurrentRank() {
    if (currRank_ != nullptr) {
        ShowRank(currRank_->Number);
    }
}

void RankPaginalView::ShowRank(int number) {
    const int page = PageOf(number);
    UI::PaginalScrollRect* scroll = paginalScrollRect_.Get();
    if (page >= 0 && scroll != nullptr) {
        // Here the second argument is false. ShowAndWaitRank passes true and then waits for the
        // pager to stop.
        scroll->ShowPage(page, false);
    }
}

void RankPaginalView::LeftButton_OnClick() {
    if (UI::PaginalScrollRect* scroll = paginalScrollRect_.Get()) {
        scroll->ShowPrevPage();
    }
}

void RankPaginalView::RightButton_OnClick() {
    if (UI::PaginalScrollRect* scroll = paginalScrollRect_.Get()) {
        scroll->ShowNextPage();
    }
}

void RankPaginalView::PaginalScrollRect_OnPageChanged(int index) {
    // Guards the lookups below against an index outside the pages and against an empty rank entry.
    // The name and arrows then stay as they were.
    if (index < 0 || index >= static_cast<int>(ranks_.size()) ||
        ranks_[static_cast<std::size_t>(index)] == nullptr) {
        return;
    }
    const Rank& rank = *ranks_[static_cast<std::size_t>(index)];
    if (Engine::Text* text = rankNameText_.Get()) {
        text->SetText(RankResources::GetName(rank));
    }
    // An arrow shows just when there is a rank on its side. With ranks 1 to 5, page 1 hides the
    // left arrow, page 5 the right one, and page 3 shows both.
    SetShown(leftButton_, ranks_.front()->Number < rank.Number);
    SetShown(rightButton_, rank.Number < ranks_.back()->Number);
    // The idle animation is started for the player's own rank alone, when its page comes into
    // view.
    if (currRank_ != nullptr && currRank_->Number == rank.Number) {
        if (UI::RankView* view = rankViews_[static_cast<std::size_t>(index)].Get()) {
            view->ShowIdle();
        }
    }
}

Engine::Transform* RankPaginalView::GetRankPointsTransform() const {
    // The cup's place stands for the points. The result is null without a cup image, so callers
    // must test it.
    const Engine::Image* cup = cupImage_.Get();
    return cup != nullptr ? cup->GetGameObject()->GetTransform() : nullptr;
}

void RankPaginalView::StartChangeAnimation(int stepValue) {
    // Starts the step and returns at once, so a caller does not wait for its animation.
    StartRoutine(ShowChangeRankPoints(stepValue));
}

void RankPaginalView::OnEndChangeRankPointsAnimation() {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
}

Engine::Routine RankPaginalView::ShowChangeRankPoints(int step) {
    Core::AudioManager::Instance()->PlaySound(kTickSound);
    if (Engine::Animator* animator = animator_.Get()) {
        // Enabling comes first, as the end handler switched the animator off after the last step.
        // Playing from time 0 restarts the animation, and the update by 0 applies its first pose
        // at once.
        animator->SetEnabled(true);
        animator->Play(changeRankPointsHash_, -1, 0.0f);
        animator->Update(0.0f);
    }
    // The sign of the step is dropped: from 120, both 5 and -5 give 125. The rank, the text colour
    // and the views stay unchanged until the next SetRankPoints.
    currentValue_ += std::abs(step);
    if (Engine::Text* text = rankPointsText_.Get()) {
        text->SetText(std::to_string(currentValue_));
    }
    // A step lasts at least this long. After it, the routine polls each frame until the end
    // handler has disabled the animator. Without an animator, this pause is the whole wait.
    co_await Engine::WaitSeconds(0.1f);
    while (true) {
        const Engine::Animator* animator = animator_.Get();
        if (animator == nullptr || !animator->IsEnabled()) {
            break;
        }
        co_await Engine::NextFrame();
    }
}

Engine::Routine RankPaginalView::ChangeRankPoints(int rankNumber, int beforeRankPoints, int nowRankPoints) {
    // Equal values mean nothing to animate, so the routine ends without looking for the view.
    if (beforeRankPoints == nowRankPoints) {
        co_return;
    }
    const Engine::Ref<UI::RankView> view(ViewOf(rankNumber));
    if (view) {
        co_await view->ShowChange(beforeRankPoints, nowRankPoints);
    }
}

Engine::Routine RankPaginalView::ShowAndWaitRank(int rankNumber) {
    const int page = PageOf(rankNumber);
    // Copied into the routine, so the wait below can notice that the pager is gone and end instead
    // of waiting for a stop that cannot come.
    const Engine::Ref<UI::PaginalScrollRect> scroll = paginalScrollRect_;
    if (page < 0 || !scroll) {
        co_return;
    }
    // The listener goes with the routine's frame on every exit, also when the routine is stopped
    // mid-scroll: left behind, the pager's stop would write into the freed frame.
    struct PageStopListener {
        Engine::Ref<UI::PaginalScrollRect> scroll;
        Engine::EventToken token;
        bool stopped = false;
        ~PageStopListener() {
            if (UI::PaginalScrollRect* alive = scroll.Get()) {
                alive->onPageStoped.Unsubscribe(token);
            }
        }
    } listener{scroll, {}};
    // Subscribed before ShowPage, so a stop raised during that very call is not missed. Otherwise
    // the loop below could wait for ever.
    listener.token = scroll->onPageStoped.Subscribe([&listener](int) { listener.stopped = true; });
    scroll->ShowPage(page, true);
    while (!listener.stopped && scroll) {
        co_await Engine::NextFrame();
    }
}

Engine::Routine RankPaginalView::ShowRankChevron(int rankNumber) {
    // A rank without a view makes the routine finish at once, so a sequence that awaits it goes
    // on. ShowRankBlackout does the same.
    const Engine::Ref<UI::RankView> view(ViewOf(rankNumber));
    if (view) {
        co_await view->ShowChevron();
    }
}

Engine::Routine RankPaginalView::ShowRankBlackout(int rankNumber) {
    const Engine::Ref<UI::RankView> view(ViewOf(rankNumber));
    if (view) {
        co_await view->ShowBlackout();
    }
}

RankPaginalView* RankPaginalView::Create(Engine::GameObject* parent) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(parent, "RankPaginalView", {1000.0f, 620.0f}, {0.0f, 60.0f})
            ->GetGameObject();
    auto* view = root->AddComponent<RankPaginalView>();
    Parts parts;
    // Without the controller no animator is added and the part stays null. A points step then
    // changes the number and pauses for 0.1 seconds.
    if (auto controller = Engine::AnimatorController::Load(kControllerPath)) {
        parts.animator = root->AddComponent<Engine::Animator>();
        parts.animator->SetController(std::move(controller));
    }

    Engine::GameObject* scrollObject =
        Engine::UiBuilder::CreateRect(root, "PaginalScrollRect", {kPageWidth, kPageHeight}, {0.0f, 60.0f})
            ->GetGameObject();
    // Draws nothing, being fully transparent, but gives the scroll area a graphic that touches can
    // hit.
    scrollObject->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The pages exist only after the view's start hook, which initialises the pager itself.
    scrollObject->SetActive(false);
    auto* scroll = scrollObject->AddComponent<UI::PaginalScrollRect>();
    // The pager is set up while its object is inactive, so it wakes with its direction and content
    // already in place.
    scroll->SetIsAutoInit(false);
    scroll->SetVertical(false);
    scroll->SetHorizontal(true);
    auto* content = static_cast<Engine::RectTransform*>(
        Engine::GameObject::CreateWith<Engine::RectTransform>("Content", scrollObject)->GetTransform());
    // Anchored along the left edge with the pivot on that edge, the content grows to the right
    // when Start widens it, and page 0 stays at the left.
    content->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    content->SetPivot({0.0f, 0.5f});
    scroll->SetContent(content);
    scrollObject->SetActive(true);
    parts.paginalScrollRect = scroll;

    // The arrows stand in the gaps between the shown rank's view and its neighbours' (the pages
    // beside it show through), not over a neighbour's points.
    parts.leftButton = Engine::UiBuilder::CreateButton(root, "LeftButton", "<", {100.0f, 160.0f},
                                                       {-kArrowOffset, 60.0f});
    // With its centre at 210 and a width of 100, this arrow covers 160 to 260, half inside and
    // half outside the scroll area, whose edge is at 210. The left arrow mirrors it.
    parts.rightButton = Engine::UiBuilder::CreateButton(root, "RightButton", ">", {100.0f, 160.0f},
                                                        {kArrowOffset, 60.0f});
    parts.rankNameText = Engine::UiBuilder::CreateText(root, "RankNameText", "", {700.0f, 70.0f}, 40);
    // The pager's lower edge is at 60 - 210 = -150, and the name's box covers -235 to -165 below
    // it. The points follow, ending at -310, the lower edge of the 620-high root.
    parts.rankNameText->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition(
        {0.0f, -200.0f});
    Engine::GameObject* points =
        Engine::UiBuilder::CreateRect(root, "RankPoints", {400.0f, 80.0f}, {0.0f, -270.0f})->GetGameObject();
    parts.cupImage = Engine::UiBuilder::CreatePanel(points, "CupImage", {70.0f, 70.0f},
                                                    Engine::Color::White(), {-120.0f, 0.0f});
    // The cup is decoration and takes no taps.
    parts.cupImage->SetRaycastTarget(false);
    parts.rankPointsText = Engine::UiBuilder::CreateText(points, "RankPointsText", "0", {240.0f, 70.0f}, 40);
    // Comes last, when the parts are made. Start and the pager's subscription work on the Refs set
    // here.
    view->SetParts(parts);
    return view;
}

}  // namespace Ornavel::Menu::Home
