/*
 * Runs a match's two exchanges with the game server, each as a coroutine loop that sends a
 * request, awaits it, and then finishes, pauses and tries again, or shows the error and ends the
 * match. Received results are kept by round number, and GetRoundSettings reads them to choose the
 * next buffs and debuffs. A round's result therefore has to arrive before the settings of the
 * following round are asked for. Both loops suspend in ShowRequestError while the player looks at
 * a failure.
 */
#include "game/match/PvpMatchBehavior.h"

#include "data/DataExtensions.h"
#include "engine/scene/Ref.h"
#include "game/rules/MatchSettings.h"
#include "game/rules/Round.h"
#include "network/NetworkController.h"
#include "network/response/MatchRoundResult.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/windowing/WindowManager.h"

namespace Ornavel::Game::MatchBehavior {

namespace {

constexpr float kNoRegisteredDbWait = 1.0f;
constexpr float kOpponentWait = 2.0f;
constexpr float kRepeatDelay = 1.0f;

// These two codes mean that no usable answer came back, so sending the same request again can
// still succeed.
bool IsConnectionFailure(int code) {
    return code == PvpMatchBehavior::kInternetConnectionError || code == PvpMatchBehavior::kRequestTimeout;
}

}  // namespace

Engine::Routine ShowRequestError(int code, std::string message, float repeatDelay) {
    using UI::Window::ErrorWindow;
    auto* manager = UI::Window::WindowManager::Instance();
    const Engine::Ref<ErrorWindow> window = manager ? manager->LoadWindow<ErrorWindow>() : nullptr;
    // A delay of 0, which the callers pass for final failures, becomes one second on this path.
    if (!window) {
        // Without the window the pause it enforces still holds, so a failure is never resent at
        // frame rate.
        co_await Engine::WaitSecondsRealtime(repeatDelay > 0.0f ? repeatDelay : kRepeatDelay);
        co_return;
    }
    window->SubscribeCloseButtonClicked([window] {
        if (window) {
            window->Hide(false);
        }
    });
    window->Show(code, message, repeatDelay, false);
    // Checked once a frame. A window that no longer exists counts as closed, so the caller is not
    // left waiting for it.
    while (window && window->IsActive()) {
        co_await Engine::NextFrame();
    }
}

PvpMatchBehavior::PvpMatchBehavior(std::shared_ptr<Ornavel::Match> match,
                                   std::shared_ptr<const MatchSettings> matchSettings)
    : match_(std::move(match)), matchSettings_(std::move(matchSettings)) {}

RoundSettings PvpMatchBehavior::GetRoundSettings(const Round& round) {
    return BuffRoundSettings(round.Number(), matchSettings_->RoundMax(), matchRoundResults_);
}

Engine::Routine PvpMatchBehavior::SendingEndMatchRound(int matchId, const Round& round, DataAction success,
                                                       EndAction endMatch) {
    for (;;) {
        // Fetched anew on each attempt; the object that was sent is the one passed to success.
        const std::shared_ptr<MatchRoundData> data = round.MatchRoundData();
        const Network::RequestPtr request =
            Network::NetworkController::Instance()->EndMatchRound(matchId, *data);
        co_await request;
        if (!request->IsError()) {
            if (success) {
                success(data);
            }
            co_return;
        }
        const int code = request->ResponseCode();
        // This wait shows no window: the player sees nothing while the request is repeated every
        // second.
        if (code == kNoRegisteredDb) {
            co_await Engine::WaitSeconds(kNoRegisteredDbWait);
            continue;
        }
        if (IsConnectionFailure(code)) {
            co_await ShowRequestError(code, request->ResponseMessage(), kRepeatDelay);
            continue;
        }
        // A final failure: endMatch runs only after the player has dismissed the window.
        co_await ShowRequestError(code, request->ResponseMessage(), 0.0f);
        if (endMatch) {
            endMatch();
        }
        co_return;
    }
}

Engine::Routine PvpMatchBehavior::ReceivingGetMatchRound(int matchId, const Round& round,
                                                         ResultAction success, EndAction endMatch) {
    for (;;) {
        // Read once per attempt, so the request and the key the reply is stored under name the
        // same round.
        const int number = round.Number();
        const Network::RequestPtr request =
            Network::NetworkController::Instance()->GetMatchRound(matchId, number);
        co_await request;
        if (!request->IsError()) {
            const auto reply = request->GetResponse<Network::Response::MatchRoundResultBody>();
            if (reply) {
                // Stored before the callback runs, because success receives a reference to the
                // stored entry and may go on to ask for the next round's settings.
                matchRoundResults_.Set(number, DataExtensions::ToMatchRoundResult(reply->data));
                if (success) {
                    success(matchRoundResults_.At(number));
                }
                co_return;
            }
            // A success without the reply record cannot be decided on; it ends the match like
            // any other failure that is not transient.
            co_await ShowRequestError(request->ResponseCode(), request->ResponseMessage(), 0.0f);
            if (endMatch) {
                endMatch();
            }
            co_return;
        }
        const int code = request->ResponseCode();
        // The opponent's totals are still awaited, which is normal play and not an error, so the
        // server is asked again after two seconds without a window.
        if (code == kOpponentDidNotPassRoundResults) {
            co_await Engine::WaitSeconds(kOpponentWait);
            continue;
        }
        if (IsConnectionFailure(code)) {
            co_await ShowRequestError(code, request->ResponseMessage(), kRepeatDelay);
            continue;
        }
        co_await ShowRequestError(code, request->ResponseMessage(), 0.0f);
        if (endMatch) {
            endMatch();
        }
        co_return;
    }
}

}  // namespace Ornavel::Game::MatchBehavior
