#pragma once
// The game-services client of this machine, which has no platform account of its own: it
// behaves like the platform's client seen from the game (answers come in the next frame, a
// sign-in may fail or never answer) and is scripted by tests. Every call it was asked to make is
// written, one line each, to "game_services.log" in the given folder; the lines never carry the
// player's id, name, e-mail or token.
//
// The player token is `<player id>.<HMAC-SHA-256 of the id under the token key>`, which a game
// server holding the same key checks with `VerifyToken`. The key is a setting; without one no
// token can be issued and every sign-in fails.
//
// Main thread only. Answers are delivered by a frame-start hook; none arrives after this object
// is destroyed.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Secret.h"
#include "engine/scene/HookList.h"
#include "platform/sdks/IGameServices.h"
#include "platform/sdks/OnceWarning.h"

namespace Platform {

class DesktopGameServices final : public IGameServices {
public:
    static constexpr const char* kLogFileName = "game_services.log";

    struct Settings {
        // Where the call log goes; empty writes none.
        std::filesystem::path logFolder;
        Base::Secret tokenKey;
    };

    struct Player {
        std::string id;
        std::string name;
        // Empty when the player gives none.
        std::string email;
    };

    enum class SignInAnswer { Succeed, Fail, Never };

    explicit DesktopGameServices(Settings settings);
    ~DesktopGameServices() override;
    DesktopGameServices(const DesktopGameServices&) = delete;
    DesktopGameServices& operator=(const DesktopGameServices&) = delete;

    // How the next sign-ins answer (until scripted again); at first they fail.
    void ScriptSignIn(SignInAnswer answer, Player player = {});
    void ScriptAchievements(std::vector<GameServicesAchievementDescription> descriptions,
                            std::vector<GameServicesAchievement> achievements);
    // Whether the platform confirms progress reports; at first it does.
    void ScriptReportAccepted(bool accepted);

    // Answers a sign-in left open by `SignInAnswer::Never`, as a late platform answer would.
    void AnswerOpenSignIns(bool success);

    // The calls asked for, in order, as written to the log.
    const std::vector<std::string>& Calls() const { return calls_; }
    int SignInCount() const { return signInCount_; }
    bool RequestsEmail() const { return requestEmail_; }

    void Configure(bool requestEmail) override;
    void Initialise() override;
    void SignIn(DoneCallback done) override;
    std::string LocalPlayerId() const override;
    std::string LocalPlayerName() const override;
    std::string LocalPlayerEmail() const override;
    Base::Secret PlayerToken() const override;
    void LoadAchievementDescriptions(
        std::function<void(std::vector<GameServicesAchievementDescription>)> done) override;
    void LoadAchievements(std::function<void(std::vector<GameServicesAchievement>)> done) override;
    void ReportProgress(const std::string& id, double percent, DoneCallback done) override;

    static Base::Secret IssueToken(const Base::Secret& key, std::string_view playerId);
    // The player id the token proves; nothing for a token not made with this key.
    static std::optional<std::string> VerifyToken(const Base::Secret& key, std::string_view token);

private:
    using Queue = std::deque<std::function<void()>>;

    void Record(std::string line);
    void Deliver(std::function<void()> answer);
    void Finish(const DoneCallback& done, bool success);

    Settings settings_;
    SignInAnswer answer_ = SignInAnswer::Fail;
    Player scripted_;
    std::optional<Player> player_;
    std::vector<GameServicesAchievementDescription> descriptions_;
    std::vector<GameServicesAchievement> achievements_;
    bool reportAccepted_ = true;
    bool requestEmail_ = false;
    int signInCount_ = 0;
    std::vector<DoneCallback> openSignIns_;
    std::vector<std::string> calls_;
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    Engine::HookToken hook_;
    // Held by the registered hook only; expires when an engine reset drops the hooks.
    std::weak_ptr<const bool> hookAlive_;
    OnceWarning callLogWarning_{"GameServices", "the call log could not be written"};
};

}  // namespace Platform
