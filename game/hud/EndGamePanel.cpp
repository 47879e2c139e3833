/*
 * Runs the end-of-match panel as a chain of callbacks and coroutines. Show fills the texts, builds
 * the reward cells and starts the clip, whose events start the reveal, hold the clip until the
 * reveal is done and finally unlock the buttons. The ad button leads, through a watched video or a
 * message when none is ready, to a server request; once that is confirmed, the match is doubled
 * and the cells count on to the new amounts. Coroutines and window callbacks can outlast the
 * objects they use, so these are held in Refs and tested again after a wait.
 */
#include "game/hud/EndGamePanel.h"

#include <cmath>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/boot/AppConfig.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "data/match/Match.h"
#include "game/hud/AnimationReceivedItemView.h"
#include "game/hud/Clips.h"
#include "network/E_ExceptionType.h"
#include "network/NetworkController.h"
#include "core/http/Request.h"
#include "services/ads/AdsManager.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/rating/PlayerInfoWindow.h"

namespace Ornavel::Game::UI {

namespace {

constexpr const char* kLogTag = "EndGamePanel";
constexpr const char* kClickSound = "Sounds/Click";

void PlaySound(const char* path) {
    if (Core::AudioManager* audio = Core::AudioManager::Instance()) {
        audio->PlaySound(path);
    }
}

void SetActive(Engine::GameObject* object, bool value) {
    if (object != nullptr) {
        object->SetActive(value);
    }
}

std::string Text(std::string_view key) {
    return Core::Localization::Instance()->Get(key);
}

// Group 0 stands for a user whose info is not there.
int TestGroup() {
    const auto& user = DataManager::Instance()->UserInfo();
    return user ? user->TestGroup : 0;
}

using Ornavel::UI::Window::WindowManager;

}  // namespace

EndGamePanel::EndGamePanel() {
    // These strings are matched against the function names in the clip's events, so a rename has
    // to be made on both sides.
    RegisterAnimationEvent("OnStartShowRewardsAnimation", [this] { OnStartShowRewardsAnimation(); });
    RegisterAnimationEvent("OnBeforeShowButtonsdAnimation", [this] { OnBeforeShowButtonsdAnimation(); });
    RegisterAnimationEvent("OnEndShowAnimation", [this] { OnEndShowAnimation(); });
}

void EndGamePanel::SetParts(const Parts& parts) {
    receivedItemTemplate_ = parts.receivedItemTemplate;
    adsReceivedItemTemplate_ = parts.adsReceivedItemTemplate;
    winGroup_ = parts.winGroup;
    lossGroup_ = parts.lossGroup;
    lossTitleText_ = parts.lossTitleText;
    captionText_ = parts.captionText;
    rewardsContainer_ = parts.rewardsContainer;
    hintGroup_ = parts.hintGroup;
    menuButton_ = parts.menuButton;
    watchAdsButton_ = parts.watchAdsButton;
    watchAdsButtonText_ = parts.watchAdsButtonText;
    opponentInfoButton_ = parts.opponentInfoButton;
}

EndGamePanel::Parts EndGamePanel::GetParts() const {
    // The initializers are positional and must follow the order of the fields in Parts. Neighbours
    // of one type, such as winGroup and lossGroup, could be swapped without a compile error.
    return Parts{receivedItemTemplate_.Get(),
                 adsReceivedItemTemplate_.Get(),
                 winGroup_.Get(),
                 lossGroup_.Get(),
                 lossTitleText_.Get(),
                 captionText_.Get(),
                 rewardsContainer_.Get(),
                 hintGroup_.Get(),
                 menuButton_.Get(),
                 watchAdsButton_.Get(),
                 watchAdsButtonText_.Get(),
                 opponentInfoButton_.Get()};
}

void EndGamePanel::Start() {
    // A second pass would subscribe the handlers again and one click would act twice. Buttons have
    // to be set by SetParts before this runs, since those missing now are not wired later.
    if (buttonsWired_) {
        return;
    }
    buttonsWired_ = true;
    if (menuButton_) {
        menuButton_->onClick.Subscribe(this, &EndGamePanel::MenuButton_OnClick);
    }
    if (watchAdsButton_) {
        watchAdsButton_->onClick.Subscribe(this, &EndGamePanel::WatchAdsButton_OnClick);
    }
    if (opponentInfoButton_) {
        opponentInfoButton_->onClick.Subscribe(this, &EndGamePanel::OpponentInfoButton_OnClick);
    }
}

void EndGamePanel::OnEnable() {
    // The event is static and outlives the panel, so this subscription has to be paired with the
    // one removed in OnDisable.
    Services::AdsManager::onRewardedVideoLoaded.Subscribe(this, &EndGamePanel::OnRewardedVideoLoaded);
}

void EndGamePanel::OnDisable() {
    Services::AdsManager::onRewardedVideoLoaded.Unsubscribe(this, &EndGamePanel::OnRewardedVideoLoaded);
}

void EndGamePanel::OnRewardedVideoLoaded(bool loaded) {
    // Once the offer has been taken, a newly loaded video must not open the button again. A failed
    // load leaves the button as it is, since a click without a video has its own path.
    if (loaded && adsViewAvailable_) {
        SetWatchAdsInteractable(true);
    }
}

void EndGamePanel::SetWatchAdsInteractable(bool value) {
    if (watchAdsButton_) {
        watchAdsButton_->SetInteractable(value);
    }
}

std::string EndGamePanel::ReadyPlacement(const Match& match) {
    return Ads::AdPlacements::EndMatchReward(match.RewardMultiplier());
}

std::string EndGamePanel::ShowPlacement(const Match& match, int testGroup) {
    return Ads::AdPlacements::EndMatchRewardShow(match.RewardMultiplier(), testGroup);
}

void EndGamePanel::Show() {
    Base::Log::Warning(kLogTag, "Use another Show");
}

void EndGamePanel::Show(std::shared_ptr<Match> match) {
    if (!match) {
        Base::Log::Error(kLogTag, "Show: no match");
        return;
    }
    match_ = std::move(match);
    // Lets a video loaded from now on enable the ad button, also when an earlier offer on this
    // panel was used up.
    adsViewAvailable_ = true;
    isButtonsClickable_ = false;
    GetGameObject()->SetActive(true);

    const MatchRoundResult* last = match_->LastMatchRoundResult();
    // A match without a round result counts as Live, which takes the default branch: no sound, and
    // groups and texts stay as they were.
    const E_PlayerStatus status = last ? last->PlayerRoundResult.PlayerStatus : E_PlayerStatus::Live;
    switch (status) {
        case E_PlayerStatus::Win:
            PlaySound("Sounds/GameWin");
            SetActive(winGroup_.Get(), true);
            SetActive(lossGroup_.Get(), false);
            SetActive(hintGroup_.Get(), false);
            if (captionText_) {
                captionText_->SetText(Text("game_award_received"));
            }
            break;
        // A draw shares the loss group, sound and caption; it differs in its title and in hiding
        // the hint.
        case E_PlayerStatus::Draw:
        case E_PlayerStatus::Loss:
            PlaySound("Sounds/GameLoss");
            SetActive(winGroup_.Get(), false);
            SetActive(lossGroup_.Get(), true);
            SetActive(hintGroup_.Get(), status == E_PlayerStatus::Loss);
            if (lossTitleText_) {
                lossTitleText_->SetText(Text(status == E_PlayerStatus::Draw ? "game_draw" : "game_loss"));
            }
            if (captionText_) {
                captionText_->SetText(Text("game_award_received_lost"));
            }
            break;
        default:
            break;
    }

    rewards_.clear();
    extraRewards_.clear();
    // Training shows two cells with zero amounts, so the reveal has something to pop in, and
    // leaves the used stuffs unspent.
    if (match_->IsTraining()) {
        rewards_.push_back(std::make_shared<ReceivedItem>(E_ReceivedItemType::Exp, 0, 0));
        rewards_.push_back(std::make_shared<ReceivedItem>(E_ReceivedItemType::RankPoints, 0, 0));
    } else {
        DataManager::Instance()->SpentUsedStuffs();
        rewards_ = match_->Rewards;
        if (match_->ExtraRewards) {
            extraRewards_ = *match_->ExtraRewards;
        }
    }

    const float multiplier = match_->RewardMultiplier();
    if (watchAdsButton_) {
        // A multiplier of zero or less means there is no offer, and the button is hidden rather
        // than disabled.
        watchAdsButton_->GetGameObject()->SetActive(multiplier > 0.0f);
    }
    if (multiplier > 0.0f && watchAdsButtonText_) {
        const bool withExtra = match_->ExtraRewards && !match_->ExtraRewards->empty();
        // The label shows a whole number with the fraction cut off: a multiplier of 2.5 reads as
        // 2.
        watchAdsButtonText_->SetText(Core::Localization::Instance()->Get(
            withExtra ? "game_watch_ads_add_extra_rewards" : "game_watch_ads",
            static_cast<int>(std::trunc(multiplier))));
    }
    if (opponentInfoButton_) {
        opponentInfoButton_->GetGameObject()->SetActive(match_->IsOpponentInfoEnabled());
    }

    if (Services::AdsManager* ads = Services::AdsManager::Instance()) {
        // Asked for while the show clip still has to run, which gives the video time to load
        // before the buttons accept clicks.
        ads->ReadyRewardedVideo(Core::AppConfig::ADS_REWARDED_UNIT_ID(),
                                Ads::CustomParams(ReadyPlacement(*match_), match_->ExtraRewards));
    }

    // Cells of an earlier Show are removed first, so that positions in the vector start again from
    // zero for this match.
    for (const Engine::Ref<AnimationReceivedItemView>& cell : animationReceivedItemViews_) {
        if (cell) {
            Engine::Destroy(cell->GetGameObject());
        }
    }
    animationReceivedItemViews_.clear();
    // Plain rewards come before the extra ones because ApplyDoubling pairs cells with the match's
    // rewards by index. A null item still gets a cell and so keeps its position.
    for (const std::shared_ptr<ReceivedItem>& item : rewards_) {
        if (AnimationReceivedItemView* cell =
                Engine::Instantiate(receivedItemTemplate_.Get(), rewardsContainer_.Get())) {
            cell->Init(item);
            animationReceivedItemViews_.emplace_back(cell);
        }
    }
    for (const std::shared_ptr<ReceivedItem>& item : extraRewards_) {
        if (AnimationAdsReceivedItemView* cell =
                Engine::Instantiate(adsReceivedItemTemplate_.Get(), rewardsContainer_.Get())) {
            cell->Init(item);
            animationReceivedItemViews_.emplace_back(cell);
        }
    }

    if (Engine::Animator* animator = GetAnimator()) {
        // An earlier show may have been left paused at speed 0, and the clip would then not move.
        animator->SetSpeed(1.0f);
    }
    // Started last because the clip's events lead to ShowRewards, which walks the cells built
    // above. Every status other than Win, a draw included, plays the loss clip.
    PlayFromStart(GetAnimator(), status == E_PlayerStatus::Win ? kShowWinAnimation : kShowLossAnimation);
}

void EndGamePanel::OnStartShowRewardsAnimation() {
    // Stops a reveal still under way, so two loops do not show the same cells.
    StopRoutine(showRewards_);
    showRewards_ = StartRoutine(ShowRewards());
}

// Shows the cells in order, waiting for one cell's clip to end before starting the next. The
// amounts are not waited for, so a cell may still be counting while its successor pops in.
Engine::Routine EndGamePanel::ShowRewards() {
    isRewardsShowed_ = false;
    for (std::size_t i = 0; i < animationReceivedItemViews_.size(); ++i) {
        // Copied, not referenced: another Show may clear the vector while this coroutine is
        // suspended, and a reference into it would dangle.
        const Engine::Ref<AnimationReceivedItemView> cell = animationReceivedItemViews_[i];
        if (!cell) {
            continue;
        }
        cell->Show();
        while (cell && cell->IsAnimated()) {
            co_await Engine::NextFrame();
        }
    }
    // Whichever comes first, the end of the reveal or the clip's pause event, the clip goes on. If
    // the reveal wins, this flag makes the event do nothing; if the event wins, the speed set
    // below resumes the paused clip.
    isRewardsShowed_ = true;
    if (Engine::Animator* animator = GetAnimator()) {
        animator->SetSpeed(1.0f);
    }
}

void EndGamePanel::OnBeforeShowButtonsdAnimation() {
    if (!isRewardsShowed_) {
        if (Engine::Animator* animator = GetAnimator()) {
            // Speed 0 holds the clip at its current point with the animator still enabled;
            // disabling it would read as the end of the animation.
            animator->SetSpeed(0.0f);
        }
    }
}

void EndGamePanel::OnEndShowAnimation() {
    BasePanel::OnEndShowAnimation();
    // The click handlers test this flag themselves, so clicks made while the clip runs are
    // dropped, not queued.
    isButtonsClickable_ = true;
}

void EndGamePanel::MenuButton_OnClick() {
    if (!isButtonsClickable_) {
        return;
    }
    PlaySound(kClickSound);
    onMenuButtonClicked.Raise();
}

void EndGamePanel::WatchAdsButton_OnClick() {
    if (!isButtonsClickable_ || !match_) {
        return;
    }
    PlaySound(kClickSound);
    // Cleared before the video starts, since the load of a following video could otherwise enable
    // the button while this offer is being settled.
    adsViewAvailable_ = false;
    SetWatchAdsInteractable(false);

    WindowManager* manager = WindowManager::Instance();
    Services::AdsManager* ads = Services::AdsManager::Instance();
    const std::string& unit = Core::AppConfig::ADS_REWARDED_UNIT_ID();
    if (ads != nullptr && ads->IsReadyRewardedVideo(unit)) {
        const Engine::Ref<Ornavel::UI::Window::LoadingWindow> loading =
            manager ? manager->LoadWindow<Ornavel::UI::Window::LoadingWindow>() : nullptr;
        if (loading) {
            loading->Show(true);
        }
        // The callback may arrive after the panel is destroyed, so it holds a Ref instead of this.
        // The loading window is hidden before that test and so does not stay open when the panel
        // is gone.
        const Engine::Ref<EndGamePanel> self(this);
        ads->ShowRewardedVideo(
            unit, Ads::CustomParams(ShowPlacement(*match_, TestGroup()), match_->ExtraRewards),
            [self, loading](const Ads::AdEventArgs& args) {
                if (loading) {
                    loading->Hide(true);
                }
                if (!self) {
                    return;
                }
                if (args.IsRewardReceived) {
                    self->StartDoubling();
                    return;
                }
                // Without the reward the offer opens again. If no other video is ready yet, the
                // button stays disabled until OnRewardedVideoLoaded reports one.
                self->adsViewAvailable_ = true;
                Services::AdsManager* current = Services::AdsManager::Instance();
                self->SetWatchAdsInteractable(
                    current != nullptr &&
                    current->IsReadyRewardedVideo(Core::AppConfig::ADS_REWARDED_UNIT_ID()));
            });
        return;
    }

    // With no video ready, the player gets the doubling for free after pressing OK in a message.
    const Engine::Ref<Ornavel::UI::Window::MessageWindow> message =
        manager ? manager->LoadWindow<Ornavel::UI::Window::MessageWindow>() : nullptr;
    if (!message) {
        // Without a window layer the player still gets what the offer promised.
        StartDoubling();
        return;
    }
    const Engine::Ref<EndGamePanel> self(this);
    message->onOkButtonClicked.Subscribe([self, message] {
        if (message) {
            message->Hide(false);
        }
        if (self) {
            self->StartDoubling();
        }
    });
    message->Show(Text("window_message_title"), Text("window_no_ads_free_rewards"), true);
}

void EndGamePanel::StartDoubling() {
    // One doubling at a time: a trigger that arrives while a request or its error window is still
    // open is ignored.
    if (!doubling_.IsDone()) {
        return;
    }
    doubling_ = StartRoutine(DoubleRewards());
}

// Makes one request per pass of the loop. It ends on success, on the code for a reward already
// doubled, or on an error not worth repeating; connection errors and timeouts go round again
// without a limit on attempts.
Engine::Routine EndGamePanel::DoubleRewards() {
    using Network::E_ExceptionType;
    using Ornavel::UI::Window::ErrorWindow;
    using Ornavel::UI::Window::LoadingWindow;
    while (true) {
        WindowManager* manager = WindowManager::Instance();
        const Engine::Ref<LoadingWindow> loading = manager ? manager->LoadWindow<LoadingWindow>() : nullptr;
        if (loading) {
            loading->Show(true);
        }
        const Network::RequestPtr request =
            Network::NetworkController::Instance()->SetMatchDoubleReward(match_->Id);
        while (!request->IsDone()) {
            co_await Engine::NextFrame();
        }
        if (loading) {
            loading->Hide(true);
        }
        const int code = request->ResponseCode();
        // Already doubled counts as success: after a timeout the server may have handled the first
        // request although its answer was lost, and the repeat then gets this code. The match here
        // still has to be doubled to agree.
        if (!request->IsError() || code == static_cast<int>(E_ExceptionType::DOUBLE_REWARD_ALREADY_BEEN)) {
            ApplyDoubling();
            co_return;
        }
        const bool retry = code == static_cast<int>(E_ExceptionType::INTERNET_CONNECTION_ERROR) ||
                           code == static_cast<int>(E_ExceptionType::REQUEST_TIMEOUT);
        // Fetched again because the pointer from before the wait may no longer be valid after
        // several frames.
        manager = WindowManager::Instance();
        const Engine::Ref<ErrorWindow> error = manager ? manager->LoadWindow<ErrorWindow>() : nullptr;
        if (error) {
            error->SubscribeCloseButtonClicked([error] {
                if (error) {
                    error->Hide(false);
                }
            });
            // The repeat delay is handed to the window, and the loop below just waits until the
            // window is inactive or destroyed. Zero is passed for errors that will not be
            // repeated.
            error->Show(code, request->ResponseMessage(), retry ? kRepeatDelay : 0.0f, false);
            while (error && error->IsActive()) {
                co_await Engine::NextFrame();
            }
        } else if (retry) {
            // Without a window the repeat delay still holds, so nothing is resent at frame rate.
            co_await Engine::WaitSeconds(kRepeatDelay);
        }
        // Any other error ends here without changing the match, and the offer stays closed.
        if (!retry) {
            co_return;
        }
    }
}

void EndGamePanel::ApplyDoubling() {
    // Has to run before the loop, which reads the new amounts. A cell that showed 10 and whose
    // reward is now 20 counts 12, 14, 16, 18, 20.
    match_->DoubleReward();
    // Bounded by both sizes, as the number of rewards need not equal the number of cells. SetCount
    // is virtual, so an extra reward's cell also drops its ad mark here.
    for (std::size_t i = 0; i < animationReceivedItemViews_.size() && i < match_->Rewards.size(); ++i) {
        if (AnimationReceivedItemView* cell = animationReceivedItemViews_[i].Get();
            cell && match_->Rewards[i]) {
            cell->SetCount(match_->Rewards[i]->Count());
        }
    }
}

void EndGamePanel::OpponentInfoButton_OnClick() {
    if (!isButtonsClickable_ || !match_) {
        return;
    }
    PlaySound(kClickSound);
    WindowManager* manager = WindowManager::Instance();
    const Engine::Ref<Ornavel::UI::Window::PlayerInfoWindow> window =
        manager ? manager->LoadWindow<Ornavel::UI::Window::PlayerInfoWindow>() : nullptr;
    if (!window) {
        return;
    }
    // The window is captured as a Ref and tested on the click, since it may have been destroyed by
    // then.
    window->SubscribeCloseButtonClicked([window] {
        if (window) {
            window->Hide(true);
        }
    });
    window->Show(match_->OpponentInfo, true);
}

}  // namespace Ornavel::Game::UI
