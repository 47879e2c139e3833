/*
 * Imitates an ad SDK with a table of per-unit state and a queue of delayed answers. An operation
 * records its line first, then `Load` or `Show` picks the scripted answer and hands `Deliver` a
 * lambda that raises the callback in a later frame. Scripts are read when the operation is called,
 * but callbacks are looked up at delivery. A unit must have loaded successfully before a show can
 * end as scripted, and each show uses that load up.
 */
#include "platform/sdks/DesktopAdSdk.h"

#include <cstdio>
#include <fstream>
#include <utility>

#include "base/Log.h"

namespace Platform {
namespace {

// The SDK's code of a show asked for while nothing is loaded.
constexpr int kNotReadyDisplayCode = -24;

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Indexed by `Kind` cast to int, so the names must stay in that enum's order; the range is not
// checked.
const char* KindText(int kind) {
    static const char* const names[] = {"Rewarded", "Interstitial", "Banner"};
    return names[kind];
}

}  // namespace

DesktopAdSdk::DesktopAdSdk(std::filesystem::path logFolder) : logFolder_(std::move(logFolder)) {}

// `deliveries_` is declared after the callbacks and units that its lambdas reach through `this`,
// so it is destroyed before them; keep that order.
DesktopAdSdk::~DesktopAdSdk() = default;

void DesktopAdSdk::ScriptLoad(const std::string& unit, LoadAnswer answer) {
    // Zero or negative counts become 1, which keeps the answer out of the frame of the call.
    if (answer.frames < 1) {
        answer.frames = 1;
    }
    units_[unit].load = answer;
    units_[unit].loadScripted = true;
}

void DesktopAdSdk::ScriptShow(const std::string& unit, ShowAnswer answer) {
    units_[unit].show = answer;
    // Lets `Show` tell a scripted RewardThenClosed from the same value standing there as the
    // default.
    units_[unit].showScripted = true;
}

void DesktopAdSdk::ScriptInitialise(bool completes) {
    initialiseCompletes_ = completes;
}

void DesktopAdSdk::ClickBanner(const std::string& unit, double revenue) {
    // Both reports share one delivery, click first. Neither depends on the banner having been
    // created, loaded or shown.
    Deliver(1, [this, unit, revenue] {
        if (callbacks_.onBannerClicked) {
            callbacks_.onBannerClicked(unit);
        }
        if (callbacks_.onBannerRevenuePaid) {
            callbacks_.onBannerRevenuePaid(unit, AdInfo{unit, "Desktop", "", revenue});
        }
    });
}

void DesktopAdSdk::SetSdkKey(const std::string& key) {
    // Only whether the key is non-empty is kept; the text itself is neither stored nor logged.
    sdkKeySet_ = !key.empty();
    Record(std::string("SetSdkKey set=") + BoolText(sdkKeySet_));
}

void DesktopAdSdk::InitializeSdk() {
    Record("InitializeSdk");
    // Checked at the time of the call: a key set afterwards does not start the answer, so
    // `InitializeSdk` has to be called again.
    if (!initialiseCompletes_ || !sdkKeySet_) {
        return;
    }
    Deliver(1, [this] {
        // Set before the callback runs, so a callback that asks `IsInitialized` reads true.
        initialized_ = true;
        if (callbacks_.onSdkInitialized) {
            callbacks_.onSdkInitialized();
        }
    });
}

void DesktopAdSdk::SetHasUserConsent(bool value) {
    consent_ = value;
    Record(std::string("SetHasUserConsent ") + BoolText(value));
}

void DesktopAdSdk::SetDoNotSell(bool value) {
    Record(std::string("SetDoNotSell ") + BoolText(value));
}

void DesktopAdSdk::SetIsAgeRestrictedUser(bool value) {
    Record(std::string("SetIsAgeRestrictedUser ") + BoolText(value));
}

void DesktopAdSdk::SetMuted(bool value) {
    muted_ = value;
    Record(std::string("SetMuted ") + BoolText(value));
}

void DesktopAdSdk::SetVerboseLogging(bool value) {
    Record(std::string("SetVerboseLogging ") + BoolText(value));
}

void DesktopAdSdk::ShowMediationDebugger() {
    Record("ShowMediationDebugger");
}

void DesktopAdSdk::SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) {
    std::string line = "SetTestDeviceAdvertisingIds";
    for (const auto& id : ids) {
        line += " " + id;
    }
    Record(std::move(line));
}

void DesktopAdSdk::LoadRewardedAd(const std::string& unit) {
    Load(Kind::Rewarded, unit);
}

bool DesktopAdSdk::IsRewardedAdReady(const std::string& unit) const {
    // Uses find rather than the index operator, so asking about an unknown unit answers false
    // without creating an entry.
    const auto it = units_.find(unit);
    return it != units_.end() && it->second.ready;
}

void DesktopAdSdk::ShowRewardedAd(const std::string& unit) {
    Show(Kind::Rewarded, unit);
}

void DesktopAdSdk::LoadInterstitial(const std::string& unit) {
    Load(Kind::Interstitial, unit);
}

bool DesktopAdSdk::IsInterstitialReady(const std::string& unit) const {
    // Readiness is kept per unit, not per kind, so one check serves both.
    return IsRewardedAdReady(unit);
}

void DesktopAdSdk::ShowInterstitial(const std::string& unit) {
    Show(Kind::Interstitial, unit);
}

void DesktopAdSdk::CreateBanner(const std::string& unit, BannerPosition position) {
    Unit& state = units_[unit];
    state.created = true;
    state.position = position;
    // The anchor is logged as its enumerator's number: BottomCenter gives 7.
    Record("CreateBanner " + unit + " " + std::to_string(static_cast<int>(position)));
    Load(Kind::Banner, unit);
}

void DesktopAdSdk::SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) {
    char text[96];
    // Four %g fields of a float with their spaces take at most 52 characters, so 96 is ample.
    // Black at half opacity reads " 0 0 0 0.5".
    std::snprintf(text, sizeof(text), " %g %g %g %g", r, g, b, a);
    Record("SetBannerBackgroundColor " + unit + text);
}

void DesktopAdSdk::ShowBanner(const std::string& unit) {
    Record("ShowBanner " + unit);
    Unit& state = units_[unit];
    // A banner shown before it was created stays hidden, and creating it later does not reveal it;
    // another `ShowBanner` is needed. Whether its load succeeded plays no part.
    state.visible = state.created;
}

void DesktopAdSdk::HideBanner(const std::string& unit) {
    Record("HideBanner " + unit);
    units_[unit].visible = false;
}

Engine::Rect DesktopAdSdk::GetBannerLayout(const std::string& unit) const {
    const auto it = units_.find(unit);
    if (it == units_.end() || !it->second.created) {
        return {};
    }
    // The same rectangle for every anchor: the stored position does not move it.
    return Engine::Rect(0.0f, 0.0f, static_cast<float>(kBannerWidth), static_cast<float>(kBannerHeight));
}

bool DesktopAdSdk::BannerVisible(const std::string& unit) const {
    const auto it = units_.find(unit);
    return it != units_.end() && it->second.visible;
}

void DesktopAdSdk::Load(Kind kind, const std::string& unit) {
    // A banner's load is part of `CreateBanner`, which has already written its own line.
    if (kind != Kind::Banner) {
        Record(std::string("Load") + KindText(static_cast<int>(kind)) + " " + unit);
    }
    // Copied now, so a `ScriptLoad` made while this load is pending changes later loads only.
    const LoadAnswer answer = units_[unit].load;
    Deliver(answer.frames, [this, kind, unit, answer] {
        // Set before the callback, so a loaded callback can show the ad at once. A failed load
        // also clears an ad that was ready before.
        units_[unit].ready = answer.success;
        switch (kind) {
            case Kind::Rewarded:
                // Tests the very callback that would be called next; calling an empty
                // std::function would throw.
                if (answer.success ? !callbacks_.onRewardedAdLoaded : !callbacks_.onRewardedAdLoadFailed) {
                    return;
                }
                answer.success ? callbacks_.onRewardedAdLoaded(unit)
                               : callbacks_.onRewardedAdLoadFailed(unit, answer.errorCode);
                return;
            case Kind::Interstitial:
                if (answer.success ? !callbacks_.onInterstitialLoaded
                                   : !callbacks_.onInterstitialLoadFailed) {
                    return;
                }
                answer.success ? callbacks_.onInterstitialLoaded(unit)
                               : callbacks_.onInterstitialLoadFailed(unit, answer.errorCode);
                return;
            case Kind::Banner:
                if (answer.success ? !callbacks_.onBannerLoaded : !callbacks_.onBannerLoadFailed) {
                    return;
                }
                answer.success ? callbacks_.onBannerLoaded(unit)
                               : callbacks_.onBannerLoadFailed(unit, answer.errorCode);
                return;
        }
    });
}

void DesktopAdSdk::Show(Kind kind, const std::string& unit) {
    Record(std::string("Show") + KindText(static_cast<int>(kind)) + " " + unit);
    Unit& state = units_[unit];
    ShowAnswer answer = state.show;
    // The stored default is RewardThenClosed, which suits rewarded units only, so an unscripted
    // interstitial is switched to a plain close.
    if (!state.showScripted && kind == Kind::Interstitial) {
        answer = ShowAnswer::ClosedWithoutReward;
    }
    // Comes after the script is read and overrides it: even a unit scripted as Never reports a
    // display failure when nothing is loaded.
    if (!state.ready) {
        answer = ShowAnswer::DisplayFailed;
    }
    // A shown ad is used up; the game loads the next one.
    state.ready = false;
    const bool rewarded = kind == Kind::Rewarded;
    auto reward = [this, unit, rewarded] {
        if (rewarded && callbacks_.onRewardedAdReceivedReward) {
            callbacks_.onRewardedAdReceivedReward(unit, "coins", 1);
        }
    };
    auto hidden = [this, unit, rewarded] {
        const auto& call = rewarded ? callbacks_.onRewardedAdHidden : callbacks_.onInterstitialHidden;
        if (call) {
            call(unit);
        }
    };
    switch (answer) {
        case ShowAnswer::RewardThenClosed:
            // Two deliveries, so the game sees a frame in which the reward has arrived but the ad
            // is still open.
            Deliver(1, reward);
            Deliver(2, hidden);
            return;
        case ShowAnswer::RewardAndClosedInOneFrame:
            Deliver(1, [reward, hidden] {
                reward();
                hidden();
            });
            return;
        case ShowAnswer::ClosedAndRewardInOneFrame:
            Deliver(1, [reward, hidden] {
                hidden();
                reward();
            });
            return;
        case ShowAnswer::ClosedWithoutReward:
            Deliver(1, hidden);
            return;
        case ShowAnswer::RewardThenDisplayFailed:
            Deliver(1, reward);
            [[fallthrough]];
        case ShowAnswer::DisplayFailed:
            // Shared by two answers: a plain failure comes after 1 frame, but one that fell
            // through from the case above waits 2, leaving frame 1 to the reward.
            Deliver(answer == ShowAnswer::DisplayFailed ? 1 : 2, [this, unit, rewarded] {
                const auto& call = rewarded ? callbacks_.onRewardedAdFailedToDisplay
                                            : callbacks_.onInterstitialFailedToDisplay;
                if (call) {
                    call(unit, kNotReadyDisplayCode);
                }
            });
            return;
        case ShowAnswer::Never:
            // No callback follows, yet the ad has been used up, so the unit needs a new load.
            return;
    }
}

void DesktopAdSdk::Record(std::string line) {
    if (!logFolder_.empty()) {
        // Written before the line is moved into `calls_` below, which would leave it unspecified.
        // With an empty folder the calls are kept in memory only.
        callLogWarning_.Report(AppendLine(logFolder_ / kLogFileName, line));
    }
    calls_.push_back(std::move(line));
}

void DesktopAdSdk::Deliver(int frames, std::function<void()> answer) {
    deliveries_.Deliver(std::move(answer), frames);
}

}  // namespace Platform
