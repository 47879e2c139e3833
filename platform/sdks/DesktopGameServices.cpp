/*
 * Plays a game-services account from scripted state: calls change that state at once, while their
 * callbacks wait in a queue that a frame-start hook drains. Sign-in decides whether there is a
 * current player, and the player getters and the token are derived from that player when asked.
 * Issuing and checking a token share one keyed digest, so the two must change together. The queue
 * is held through a shared pointer, which lets the hook notice that the client is gone.
 */
#include "platform/sdks/DesktopGameServices.h"

#include <openssl/crypto.h>

#include <cstdio>
#include <fstream>
#include <utility>

#include "base/Log.h"
#include "engine/loop/Loop.h"
#include "platform/Digest.h"

namespace Platform {
namespace {

constexpr std::string_view kLogPrefix = "GameServices";

// The "player:" prefix is part of the signed text. A server that checks tokens by its own code
// must add it too, and changing it invalidates the tokens already issued.
std::string Mac(const Base::Secret& key, std::string_view playerId) {
    return Digest::HmacSha256Hex(key.Reveal(), "player:" + std::string(playerId));
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

DesktopGameServices::DesktopGameServices(Settings settings) : settings_(std::move(settings)) {}

// An engine reset may already have dropped the hook, and then `hook_` names nothing of ours, so it
// is removed only while the hook still holds its marker.
DesktopGameServices::~DesktopGameServices() {
    if (!hookAlive_.expired()) {
        Engine::Loop::RemoveFrameStartHook(hook_);
    }
}

void DesktopGameServices::ScriptSignIn(SignInAnswer answer, Player player) {
    answer_ = answer;
    scripted_ = std::move(player);
}

void DesktopGameServices::ScriptAchievements(std::vector<GameServicesAchievementDescription> descriptions,
                                             std::vector<GameServicesAchievement> achievements) {
    descriptions_ = std::move(descriptions);
    achievements_ = std::move(achievements);
}

void DesktopGameServices::ScriptReportAccepted(bool accepted) {
    reportAccepted_ = accepted;
}

// Uses the player scripted now, not the one scripted when the sign-in was asked for. Success still
// needs a player id and a token key; without either, the sign-in is answered as failed.
void DesktopGameServices::AnswerOpenSignIns(bool success) {
    auto open = std::move(openSignIns_);
    openSignIns_.clear();
    for (auto& done : open) {
        if (success && !scripted_.id.empty() && !settings_.tokenKey.Empty()) {
            player_ = scripted_;
        } else {
            player_.reset();
        }
        Finish(done, player_.has_value());
    }
}

void DesktopGameServices::Configure(bool requestEmail) {
    requestEmail_ = requestEmail;
    Record(std::string("Configure requestEmail=") + BoolText(requestEmail));
}

void DesktopGameServices::Initialise() {
    Record("Initialise");
}

// `player_` changes before the answer is delivered, so the getters can show the new player a frame
// before `done` runs. `Never` leaves the current player as it was and keeps the callback for
// `AnswerOpenSignIns`.
void DesktopGameServices::SignIn(DoneCallback done) {
    ++signInCount_;
    Record("SignIn");
    switch (answer_) {
        case SignInAnswer::Never:
            openSignIns_.push_back(std::move(done));
            return;
        case SignInAnswer::Succeed:
            if (scripted_.id.empty() || settings_.tokenKey.Empty()) {
                // A player the server cannot check is no signed-in player.
                Base::Log::Warning(kLogPrefix, "SignIn: no player or no token key");
                player_.reset();
            } else {
                player_ = scripted_;
            }
            break;
        case SignInAnswer::Fail:
            player_.reset();
            break;
    }
    Finish(done, player_.has_value());
}

// `success` is captured by value, so a further sign-in before the next frame does not alter this
// answer.
void DesktopGameServices::Finish(const DoneCallback& done, bool success) {
    Deliver([this, done, success] {
        Record(std::string("SignIn answered ") + BoolText(success));
        if (done) {
            done(success);
        }
    });
}

std::string DesktopGameServices::LocalPlayerId() const {
    return player_ ? player_->id : std::string();
}

std::string DesktopGameServices::LocalPlayerName() const {
    return player_ ? player_->name : std::string();
}

std::string DesktopGameServices::LocalPlayerEmail() const {
    return player_ && requestEmail_ ? player_->email : std::string();
}

Base::Secret DesktopGameServices::PlayerToken() const {
    return player_ ? IssueToken(settings_.tokenKey, player_->id) : Base::Secret();
}

void DesktopGameServices::LoadAchievementDescriptions(
    std::function<void(std::vector<GameServicesAchievementDescription>)> done) {
    Record("LoadAchievementDescriptions");
    Deliver([descriptions = descriptions_, done = std::move(done)] {
        if (done) {
            done(descriptions);
        }
    });
}

void DesktopGameServices::LoadAchievements(std::function<void(std::vector<GameServicesAchievement>)> done) {
    Record("LoadAchievements");
    // The list is copied at the call: progress reported afterwards, even in the same frame, is not
    // in this answer.
    Deliver([achievements = achievements_, done = std::move(done)] {
        if (done) {
            done(achievements);
        }
    });
}

void DesktopGameServices::ReportProgress(const std::string& id, double percent, DoneCallback done) {
    char text[64];
    // "%g" keeps six significant digits, so 33.3333333 is logged as "33.3333" and 100 as "100";
    // the stored value keeps full precision.
    std::snprintf(text, sizeof(text), "%g", percent);
    Record("ReportProgress " + id + " " + text);
    const bool accepted = reportAccepted_;
    // An accepted report overwrites the stored percentage even with a lower one: 50 followed by 25
    // leaves 25. An unknown id is added, and a refused report changes nothing.
    if (accepted) {
        bool found = false;
        for (auto& achievement : achievements_) {
            if (achievement.id == id) {
                achievement.percentCompleted = percent;
                found = true;
            }
        }
        if (!found) {
            achievements_.push_back({id, percent});
        }
    }
    Deliver([accepted, done = std::move(done)] {
        if (done) {
            done(accepted);
        }
    });
}

Base::Secret DesktopGameServices::IssueToken(const Base::Secret& key, std::string_view playerId) {
    if (key.Empty() || playerId.empty()) {
        return {};
    }
    return Base::Secret(std::string(playerId) + "." + Mac(key, playerId));
}

std::optional<std::string> DesktopGameServices::VerifyToken(const Base::Secret& key, std::string_view token) {
    // The last dot is the separator because the hex digest contains none, while a player id may:
    // "a.b.<digest>" gives the id "a.b". A dot at position 0 would mean an empty id, which is
    // refused.
    const std::size_t dot = token.rfind('.');
    if (key.Empty() || dot == std::string_view::npos || dot == 0) {
        return std::nullopt;
    }
    const std::string playerId(token.substr(0, dot));
    const std::string_view mac = token.substr(dot + 1);
    const std::string expected = Mac(key, playerId);
    // The sizes are compared first because `CRYPTO_memcmp` reads the same number of bytes from
    // both sides. Its running time does not depend on where they differ, so it tells nothing about
    // the expected digest.
    if (mac.size() != expected.size() || CRYPTO_memcmp(mac.data(), expected.data(), mac.size()) != 0) {
        return std::nullopt;
    }
    return playerId;
}

void DesktopGameServices::Record(std::string line) {
    if (!settings_.logFolder.empty()) {
        callLogWarning_.Report(AppendLine(settings_.logFolder / kLogFileName, line));
    }
    calls_.push_back(std::move(line));
}

void DesktopGameServices::Deliver(std::function<void()> answer) {
    // Queued before the hook is checked, so answers left over when a reset dropped the hook go
    // out, in order, with the hook registered below.
    queue_->push_back(std::move(answer));
    if (!hookAlive_.expired()) {
        return;
    }
    auto alive = std::make_shared<const bool>(true);
    hookAlive_ = alive;
    // The closure owns `alive`, so `hookAlive_` expires once the hook is dropped. It holds the
    // queue only weakly; a strong reference would keep the queue alive after the client.
    hook_ = Engine::Loop::AddFrameStartHook([alive, weak = std::weak_ptr<Queue>(queue_)] {
        const auto queue = weak.lock();
        if (!queue) {
            return;
        }
        // Answers queued while these are delivered wait for the next frame.
        Queue due;
        due.swap(*queue);
        for (auto& answer : due) {
            // The answers capture the client: once an answer has destroyed it (only this lock
            // still holds the queue), the rest are dropped.
            if (queue.use_count() == 1) {
                return;
            }
            answer();
        }
    });
}

}  // namespace Platform
