/*
 * Runs the search for a PVP opponent, from the player's intro animation to the created match. Show
 * resets the screen, and OnFocus starts AfterShowCoroutine, which asks for a match id, polls for
 * an opponent, reveals the pairing and hands it to DataManager. The request steps are coroutines
 * that report through callbacks and are awaited one after another. Two shared states steer them:
 * isSkipped_ carries a cancel press into the polling, and the animator's enabled flag tells the
 * waits whether a clip is still running. Failures end in StopAndBack.
 */
#include "menu/searchopponent/SearchOpponentPage.h"

#include <string>
#include <utility>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/boot/AppConfig.h"
#include "core/localization/Localization.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "data/cosmetics/E_EmotionItemType.h"
#include "data/cosmetics/E_LocationGroup.h"
#include "data/cosmetics/Location.h"
#include "data/cosmetics/LocationType.h"
#include "data/player/UserInfo.h"
#include "engine/loop/Screen.h"
#include "engine/loop/Time.h"
#include "engine/loop/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "data/match/MatchInfo.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/shell/ServerErrorStep.h"
#include "menu/searchopponent/ExtraRewardsView.h"
#include "network/E_CaptchaAction.h"
#include "network/E_ExceptionType.h"
#include "network/NetworkController.h"
#include "network/response/MatchRoundResult.h"
#include "services/ads/AdsAdapter.h"
#include "services/ads/AdsManager.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/PreloaderView.h"
#include "ui/windowing/WindowManager.h"
#include "ui/views/PlayerInfoView.h"
#include "ui/widgets/TipsView.h"
#include "windows/account/CaptchaWindow.h"

namespace Ornavel::Menu::SearchOpponent {

namespace {

constexpr const char* kTag = "SearchOpponentPage";
// These names must match the states in the controller loaded from kAnimatorPath. The constructor
// hashes them once for the Play calls.
constexpr const char* kShowPlayerState = "ShowPlayerAnimation";
constexpr const char* kShowOpponentState = "ShowOpponentAnimation";
constexpr const char* kShowOpponentWithRewardState = "ShowOpponentWithRewardAnimation";
// The reward clip's own moment to bring the extra reward in.
constexpr const char* kShowExtraRewardsEvent = "OnShowExtraRewards";

int Code(Network::E_ExceptionType type) {
    return static_cast<int>(type);
}

// Subtracts in double and narrows only the difference, so a long-running clock does not cost the
// short interval its precision.
float SecondsSince(double start) {
    return static_cast<float>(Engine::Time::UnscaledTime() - start);
}

// Group 0 stands in while no user info is loaded.
int TestGroup() {
    const auto& user = DataManager::Instance()->UserInfo();
    return user ? user->TestGroup : 0;
}

}  // namespace

// The event names must match those set in the animation clips. The two end events matter most:
// they disable the animator, and the coroutines wait for exactly that.
SearchOpponentPage::SearchOpponentPage()
    : showPlayerHash_(Engine::Animator::StringToHash(kShowPlayerState)),
      showOpponentHash_(Engine::Animator::StringToHash(kShowOpponentState)),
      showOpponentWithRewardHash_(Engine::Animator::StringToHash(kShowOpponentWithRewardState)) {
    RegisterAnimationEvent("OnShowPlayerEmotion", [this] { OnShowPlayerEmotion(); });
    RegisterAnimationEvent("OnShowOpponentEmotion", [this] { OnShowOpponentEmotion(); });
    RegisterAnimationEvent("OnEndShowPlayerAnimation", [this] { OnEndShowPlayerAnimation(); });
    RegisterAnimationEvent("OnEndShowOpponentAnimation", [this] { OnEndShowOpponentAnimation(); });
    RegisterAnimationEvent(kShowExtraRewardsEvent, [this] {
        // Show hides this view again, so a reward from one search does not appear at the start of
        // the next.
        if (ExtraRewardsView* view = extraRewardsView_.Get()) {
            view->GetGameObject()->SetActive(true);
        }
    });
}

void SearchOpponentPage::SetActive(const Engine::Ref<Engine::GameObject>& go, bool active) {
    if (Engine::GameObject* object = go.Get()) {
        object->SetActive(active);
    }
}

// Serves as the "clip still running" test. Show and ShowOpponent enable the animator, and the end
// events disable it. Without an animator the answer is false, so the waits end at once instead of
// hanging.
bool SearchOpponentPage::IsAnimatorEnabled() const {
    const Engine::Animator* animator = animator_.Get();
    return animator != nullptr && animator->IsEnabled();
}

void SearchOpponentPage::Start() {
    SinglePage::Start();
    if (Engine::Button* button = cancelButton_.Get()) {
        button->onClick.Subscribe(this, &SearchOpponentPage::CancelButton_OnClick);
    }
}

void SearchOpponentPage::OnEnable() {
    SinglePage::OnEnable();
    // MainPage::OnEnable sets the timeout back to the system setting.
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
}

void SearchOpponentPage::Show() {
    SinglePage::Show();
    Core::AudioManager::Instance()->ChangeMusic(kMusic, true);
    // Start of the search time that goes to CreateMatch on success and to CancelMatch when the
    // search is dropped.
    timeStart_ = Engine::Time::UnscaledTime();
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(true);
        animator->Play(showPlayerHash_, 0, 0.0f);
        // AfterShowCoroutine makes the matching StopPlayback call once the page has focus.
        animator->StartPlayback();
    }
    if (UI::PlayerInfoView* view = playerInfoView_.Get()) {
        if (const std::shared_ptr<PlayerInfo> player = DataManager::Instance()->GetPlayerInfo()) {
            view->Set(*player);
        }
    }
    if (UI::PreloaderView* preloader = preloaderView_.Get()) {
        preloader->Show(Core::Localization::Instance()->Get("search_opponent_search"));
    }
    SetActive(vsTextGO_, false);
    if (ExtraRewardsView* view = extraRewardsView_.Get()) {
        view->GetGameObject()->SetActive(false);
    }
    // Cancelling needs a match id, so the button stays hidden until AfterShowCoroutine has one.
    if (Engine::Button* button = cancelButton_.Get()) {
        button->GetGameObject()->SetActive(false);
    }
    if (UI::PlayerInfoView* view = opponentInfoView_.Get()) {
        view->GetGameObject()->SetActive(false);
    }
    SetActive(tipsGO_, true);
}

// Show only prepares the screen; the requests start here.
void SearchOpponentPage::OnFocus() {
    SinglePage::OnFocus();
    StartRoutine(AfterShowCoroutine());
}

void SearchOpponentPage::Hide() {
    SinglePage::Hide();
    Core::AudioManager::Instance()->ChangeMusic(kMenuMusic, true);
}

// Only raises a flag and sends nothing itself. SendingSearchOpponent returns when it sees the flag
// after a "not found" answer, and AfterShowCoroutine then sends the cancel request. Hiding the
// button stops a second press.
void SearchOpponentPage::CancelButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (Engine::Button* button = cancelButton_.Get()) {
        button->GetGameObject()->SetActive(false);
    }
    isSkipped_ = true;
}

// Common way out for a cancelled or failed search. AfterShowCoroutine does not test for failure
// after SendingNewMatch, so it counts on StopAllRoutines to keep it from polling without a match
// id. The back event comes last, after the search has been dropped in DataManager.
void SearchOpponentPage::StopAndBack() {
    StopAllRoutines();
    DataManager::Instance()->CancelMatch(SecondsSince(timeStart_));
    BackButton_OnClick();
}

void SearchOpponentPage::OnShowPlayerEmotion() {
    if (UI::PlayerInfoView* view = playerInfoView_.Get()) {
        view->ShowEmotion(E_EmotionItemType::Hello);
    }
}

void SearchOpponentPage::OnShowOpponentEmotion() {
    if (UI::PlayerInfoView* view = opponentInfoView_.Get()) {
        view->ShowEmotion(E_EmotionItemType::Hello);
    }
}

void SearchOpponentPage::OnEndShowPlayerAnimation() {
    if (Engine::Animator* animator = animator_.Get()) {
        // Releases the first wait in AfterShowCoroutine, which then asks for a new match.
        animator->SetEnabled(false);
    }
}

// Releases the wait in ShowOpponent and clears away what belongs to the search: preloader, tips
// and cancel button.
void SearchOpponentPage::OnEndShowOpponentAnimation() {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
    if (UI::PreloaderView* preloader = preloaderView_.Get()) {
        preloader->Hide();
    }
    SetActive(tipsGO_, false);
    if (Engine::Button* button = cancelButton_.Get()) {
        button->GetGameObject()->SetActive(false);
    }
}

// Carries one search from intro to match. Each step is awaited before the next begins, so the
// local variables that the callbacks fill by reference stay alive while a step can still write to
// them.
Engine::Routine SearchOpponentPage::AfterShowCoroutine() {
    int matchId = 0;
    if (Engine::Animator* animator = animator_.Get()) {
        animator->StopPlayback();
    }
    // Lets the player's intro clip finish before the first request goes out.
    co_await Engine::WaitWhile([this] { return IsAnimatorEnabled(); });

    std::function<void(int)> keepMatchId = [&matchId](int id) { matchId = id; };
    std::function<void()> stopAndBack = [this] { StopAndBack(); };
    Engine::Routine newMatch = SendingNewMatch(E_MatchType::PVP, keepMatchId, stopAndBack);
    co_await std::move(newMatch);
    if (Engine::Button* button = cancelButton_.Get()) {
        button->GetGameObject()->SetActive(true);
    }

    std::shared_ptr<MatchInfo> pairing;
    // One round is a poll and, after a cancel press, a cancel request. If the server refuses the
    // cancel because an opponent was found, the next round polls again to fetch that pairing. The
    // button stays hidden from then on.
    for (;;) {
        isSkipped_ = false;
        pairing.reset();
        std::function<void(std::shared_ptr<MatchInfo>)> keepPairing =
            [&pairing](std::shared_ptr<MatchInfo> info) { pairing = std::move(info); };
        Engine::Routine poll = SendingSearchOpponent(matchId, keepPairing, stopAndBack);
        co_await std::move(poll);
        // The flag decides even when a pairing has arrived: after a press the cancel is still
        // sent, and if it is refused, the pairing is reset and fetched again.
        if (!isSkipped_) {
            break;
        }
        bool found = false;
        std::function<void(bool)> keepFound = [&found](bool value) { found = value; };
        Engine::Routine cancel = SendingCancelMatch(matchId, keepFound, stopAndBack);
        co_await std::move(cancel);
        if (!found) {
            StopAndBack();
            co_return;
        }
    }
    if (!pairing) {
        // Only a success ends the poll without the cancel flag; kept safe all the same.
        StopAndBack();
        co_return;
    }

    // Measured before the reveal, so neither the opponent clip nor kShowOpponentTime counts as
    // search time.
    const float timeSearchOpponent = SecondsSince(timeStart_);
    // Replaces the local player data set in Show with the data that came with the pairing.
    if (UI::PlayerInfoView* view = playerInfoView_.Get(); view != nullptr && pairing->PlayerInfo) {
        view->Set(*pairing->PlayerInfo);
    }
    if (UI::PlayerInfoView* view = opponentInfoView_.Get(); view != nullptr && pairing->OpponentInfo) {
        view->Set(*pairing->OpponentInfo);
    }
    Engine::Routine show = ShowOpponent(pairing->ExtraRewards);
    co_await std::move(show);
    co_await Engine::WaitSeconds(kShowOpponentTime);

    DataManager& store = *DataManager::Instance();
    // Without any owned location the draw gives none; the pairing's backdrop stands in then.
    const std::shared_ptr<Location> location = store.GetRandomLocation(E_LocationGroup::PVP);
    // A drawn location that has no type falls back to the pairing's type id too.
    const int locationTypeId = location && location->Type() ? location->Type()->Id : pairing->LocationTypeId;
    store.CreateMatch(pairing->Id, pairing->PlayerInfo, pairing->OpponentInfo, locationTypeId,
                      pairing->ExtraRewards, timeSearchOpponent);
}

// Asks for a match until it gets an id or has to give up. A passed captcha repeats the request at
// once, and an unregistered database repeats it after a pause, with no limit on the number of
// tries. Other failures show the server error and then call error.
Engine::Routine SearchOpponentPage::SendingNewMatch(E_MatchType matchType, std::function<void(int)> success,
                                                    std::function<void()> error) {
    for (;;) {
        const Network::RequestPtr request = Network::NetworkController::Instance()->NewMatch(matchType);
        co_await request;
        if (!request->IsError()) {
            // A reply without a readable body is no success. It also skips the two code checks
            // below, which require IsError, and ends at the server error window.
            if (const auto reply = request->GetResponse<Network::Response::MatchNewBody>()) {
                if (success) {
                    success(reply->data.match_id);
                }
                co_return;
            }
        }
        const int code = request->ResponseCode();
        if (request->IsError() && code == Code(Network::E_ExceptionType::NEED_ENTER_CAPTCHA)) {
            bool passed = false;
            std::function<void(bool)> keepPassed = [&passed](bool value) { passed = value; };
            Engine::Routine captcha = ShowCaptchaWindow(keepPassed);
            co_await std::move(captcha);
            if (passed) {
                continue;
            }
            // A captcha that was closed or could not be shown ends the search without a server
            // error window.
            if (error) {
                error();
            }
            co_return;
        }
        if (request->IsError() && code == Code(Network::E_ExceptionType::NO_REGISTERED_DB)) {
            co_await Engine::WaitSeconds(kNoRegisteredDbInterval);
            continue;
        }
        Engine::Routine window = ShowServerError(code, request->ResponseMessage());
        // Waits for the error step to finish before error() takes the page away.
        co_await std::move(window);
        if (error) {
            error();
        }
        co_return;
    }
}

// Polls until the server names an opponent, pausing kPollInterval between tries. It returns
// without calling success or error when a cancel press is noticed, so the caller has to check
// isSkipped_ to tell that case apart.
Engine::Routine SearchOpponentPage::SendingSearchOpponent(
    int matchId, std::function<void(std::shared_ptr<MatchInfo>)> success, std::function<void()> error) {
    for (;;) {
        const Network::RequestPtr request = Network::NetworkController::Instance()->GetMatchOpponent(matchId);
        co_await request;
        if (!request->IsError()) {
            if (const auto reply = request->GetResponse<Network::Response::MatchOpponentBody>()) {
                if (success) {
                    success(DataExtensions::ToMatchInfo(reply->data, matchId));
                }
                co_return;
            }
        }
        const int code = request->ResponseCode();
        // "No opponent yet" arrives as an error code but is the normal waiting state. The flag is
        // read only here, so a press during the pause takes effect after the next answer.
        if (request->IsError() && code == Code(Network::E_ExceptionType::OPPONENT_DOES_NOT_FIND)) {
            if (isSkipped_) {
                co_return;
            }
            co_await Engine::WaitSeconds(kPollInterval);
            continue;
        }
        Engine::Routine window = ShowServerError(code, request->ResponseMessage());
        co_await std::move(window);
        if (error) {
            error();
        }
        co_return;
    }
}

// Reports false when the match is cancelled and true when the server refuses because it can no
// longer be cancelled. Any other error leaves opponentFound uncalled, shows the server error and
// calls error.
Engine::Routine SearchOpponentPage::SendingCancelMatch(int matchId, std::function<void(bool)> opponentFound,
                                                       std::function<void()> error) {
    const Network::RequestPtr request = Network::NetworkController::Instance()->CancelMatch(matchId);
    co_await request;
    if (!request->IsError()) {
        if (opponentFound) {
            opponentFound(false);
        }
        co_return;
    }
    const int code = request->ResponseCode();
    if (code == Code(Network::E_ExceptionType::MATCH_CANNOT_BE_CANCELED)) {
        if (opponentFound) {
            opponentFound(true);
        }
        co_return;
    }
    Engine::Routine window = ShowServerError(code, request->ResponseMessage());
    co_await std::move(window);
    if (error) {
        error();
    }
}

// Shows the captcha and hands action the result once the window is gone. A wrong answer keeps the
// window open and asks for a new captcha, after an ad if one is ready, so only a pass or a close
// ends the step.
Engine::Routine SearchOpponentPage::ShowCaptchaWindow(std::function<void(bool)> action) {
    using UI::Window::CaptchaWindow;
    using UI::Window::LoadingWindow;
    // Shared with the window's listeners, which may outlive this step when the page leaves.
    const auto passed = std::make_shared<bool>(false);
    UI::Window::WindowManager* manager = UI::Window::WindowManager::Existing();
    const Engine::Ref<CaptchaWindow> window(manager != nullptr ? manager->LoadWindow<CaptchaWindow>()
                                                               : nullptr);
    if (!window) {
        Base::Log::Warning(kTag, "No captcha window to pass");
        // Reporting false makes SendingNewMatch give up instead of repeating a request that would
        // ask for the captcha again.
        if (action) {
            action(false);
        }
        co_return;
    }
    // Both listeners are attached before Show, so no result can come too early. They hold the
    // window through a Ref and test it first, as it may be gone by the time they run.
    window->onVerificationPassed.Subscribe([window, passed](bool verified) {
        if (!window) {
            return;
        }
        if (verified) {
            window->Hide(true);
            *passed = true;
            return;
        }
        const std::string& unit = Core::AppConfig::ADS_INTERSTITIAL_UNIT_ID();
        Services::AdsManager* ads = Services::AdsManager::Existing();
        // With no ad ready the next captcha is requested straight away.
        if (ads == nullptr || !ads->IsReadyInterstitial(unit)) {
            window->RequestCaptcha();
            return;
        }
        UI::Window::WindowManager* windows = UI::Window::WindowManager::Existing();
        const Engine::Ref<LoadingWindow> loading(windows != nullptr ? windows->LoadWindow<LoadingWindow>()
                                                                    : nullptr);
        if (loading) {
            loading->Show(true);
        }
        ads->ShowInterstitial(unit,
                              Ads::CustomParams(Ads::AdPlacements::CaptchaFailed(TestGroup()), std::nullopt),
                              [window, loading](const Ads::AdEventArgs&) {
                                  // The ad can outlast either window, so each is tested again
                                  // before it is used.
                                  if (loading) {
                                      loading->Hide(true);
                                  }
                                  if (window) {
                                      window->RequestCaptcha();
                                  }
                              });
    });
    window->SubscribeCloseButtonClicked([window, passed] {
        if (window) {
            window->Hide(true);
        }
        *passed = false;
    });
    window->Show(Network::E_CaptchaAction::CreateMatch, true);
    // Checks once per frame and also ends if the window is destroyed. A window that vanishes
    // without either listener running leaves the result at false.
    while (window && window->IsActive()) {
        co_await Engine::NextFrame();
    }
    if (action) {
        action(*passed);
    }
}

// Reveals the opponent and returns when the clip has ended. The rewards are taken by value, so the
// coroutine keeps its own copy across the wait.
Engine::Routine SearchOpponentPage::ShowOpponent(std::optional<ReceivedItems> extraRewards) {
    Core::AudioManager::Instance()->PlaySound(kBattleStartSound);
    if (UI::PlayerInfoView* view = opponentInfoView_.Get()) {
        view->GetGameObject()->SetActive(true);
    }
    SetActive(vsTextGO_, true);
    Engine::Animator* animator = animator_.Get();
    if (animator == nullptr) {
        // Without an animator the card and the VS text are already visible, and the caller's own
        // pause still gives time to see them.
        co_return;
    }
    animator->SetEnabled(true);
    // A missing list and an empty one both choose the plain clip. With a reward the view is filled
    // now but stays hidden until the clip's event activates it.
    if (extraRewards && !extraRewards->empty()) {
        if (ExtraRewardsView* view = extraRewardsView_.Get()) {
            view->Set(*extraRewards);
        }
        animator->Play(showOpponentWithRewardHash_, 0, 0.0f);
    } else {
        animator->Play(showOpponentHash_, 0, 0.0f);
    }
    // Steps the animator by zero time, so the new state is applied now without moving it forward.
    animator->Update(0.0f);
    co_await Engine::WaitWhile([this] { return IsAnimatorEnabled(); });
}

// Builds the page in code and fills its part references directly. Show, not this method, sets
// which parts are visible at the start of a search.
Engine::GameObject* SearchOpponentPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("SearchOpponentPage");
    auto* page = root->AddComponent<SearchOpponentPage>();
    if (std::shared_ptr<const Engine::AnimatorController> controller =
            Engine::AnimatorController::Load(kAnimatorPath)) {
        auto* animator = root->AddComponent<Engine::Animator>();
        animator->SetController(std::move(controller));
        // Stays disabled until Show starts the intro, so IsAnimatorEnabled does not report a
        // running clip before then.
        animator->SetEnabled(false);
        page->animator_ = Engine::Ref<Engine::Animator>(animator);
    } else {
        // The page is still built: animator_ stays empty, the clips are skipped and the waits on
        // them pass at once.
        Base::Log::Error(kTag, std::string("Missing animator ") + kAnimatorPath);
    }
    // Builds the same card for both players; only the name and height differ. The cards are 520
    // high and centred at -480 and 480, so their inner edges lie at -220 and 220, leaving 440
    // between them for the VS text.
    const auto card = [root](const std::string& name, float y) {
        Engine::GameObject* go =
            Engine::UiBuilder::CreateRect(root, name, {900.0f, 520.0f}, {0.0f, y})->GetGameObject();
        auto* view = go->AddComponent<UI::PlayerInfoView>();
        UI::PlayerInfoView::Parts parts;
        parts.levelText = Engine::UiBuilder::CreateText(go, "LevelText", "", {120.0f, 60.0f}, 36);
        parts.levelText->GetRectTransform()->SetAnchoredPosition({-380.0f, 200.0f});
        parts.nicknameText = Engine::UiBuilder::CreateText(go, "NicknameText", "", {560.0f, 60.0f}, 40);
        parts.nicknameText->GetRectTransform()->SetAnchoredPosition({0.0f, 200.0f});
        parts.ratingText = Engine::UiBuilder::CreateText(go, "RatingText", "", {300.0f, 60.0f}, 32);
        parts.ratingText->GetRectTransform()->SetAnchoredPosition({300.0f, 200.0f});
        parts.frameContainer = Engine::UiBuilder::CreateRect(go, "FrameContainer", {900.0f, 520.0f});
        parts.emotionContainer =
            Engine::UiBuilder::CreateRect(go, "EmotionContainer", {260.0f, 260.0f}, {300.0f, 0.0f});
        view->SetParts(parts);
        return view;
    };
    page->playerInfoView_ = Engine::Ref<UI::PlayerInfoView>(card("PlayerInfoView", -480.0f));
    page->opponentInfoView_ = Engine::Ref<UI::PlayerInfoView>(card("OpponentInfoView", 480.0f));
    page->vsTextGO_ = Engine::Ref<Engine::GameObject>(
        Engine::UiBuilder::CreateText(root, "VsText", "VS", {240.0f, 120.0f}, 90)->GetGameObject());
    page->extraRewardsView_ = Engine::Ref<ExtraRewardsView>(ExtraRewardsView::Create(root));
    page->preloaderView_ = Engine::Ref<UI::PreloaderView>(UI::PreloaderView::Create(root));
    Engine::Text* tip = Engine::UiBuilder::CreateText(root, "Tips", "", {900.0f, 160.0f}, 34);
    tip->GetRectTransform()->SetAnchoredPosition({0.0f, -760.0f});
    tip->GetGameObject()->AddComponent<UI::TipsView>()->SetTextLabel(tip);
    page->tipsGO_ = Engine::Ref<Engine::GameObject>(tip->GetGameObject());
    // No back button: leaving goes through the cancel request, so the server never keeps a
    // search that the player abandoned.
    page->cancelButton_ = Engine::Ref<Engine::Button>(
        MenuTemplate::CreateButton(root, "CancelButton", {420.0f, 140.0f}, {0.0f, -600.0f}));
    return root;
}

}  // namespace Ornavel::Menu::SearchOpponent
