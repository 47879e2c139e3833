/*
 * Turns one entry of the operation table plus its argument texts into a signed HTTP request, and
 * turns the transfer's outcome into one success or failure on the handle given to the caller. The
 * named wrappers lead into Send, which checks the parameters with Mismatch, has Build make the
 * request, and sets up two ways to Complete: the HTTP callback and a routine waiting on the
 * transfer. Whichever comes first finishes the handle, and the other then finds it done. The user
 * key, salts, versions and server address are shared state copied while a request is built, so
 * Init must run before the first operation. A reply that carries a salt changes the signature of
 * requests built after it.
 */
#include "network/NetworkController.h"

#include <chrono>
#include <utility>

#include "base/Log.h"
#include "core/SystemExtensions.h"
#include "engine/scene/SceneManager.h"
#include "core/http/HttpService.h"

namespace Ornavel::Network {

namespace {

constexpr std::string_view kLogPrefix = "NetworkController";
// The largest game-server reply read; the biggest catalogue is a small fraction of this, and a
// longer reply fails rather than growing in memory without bound.
constexpr std::int64_t kMaxReplyBytes = 16 * 1024 * 1024;

// GetCode joins three of these digests as text and hashes the joined text again, so a change of
// format or letter case here would change every signature.
std::string Md5(std::string_view text) {
    return Core::SystemExtensions::HashMD5(text);
}

// The "os-type" header names the platform as the engine does.
std::string PlatformName(Engine::RuntimePlatform platform) {
    switch (platform) {
        case Engine::RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case Engine::RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case Engine::RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case Engine::RuntimePlatform::Android:
            return "Android";
        case Engine::RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
    }
    // A platform not listed above goes out as its number: an enumerator with the value 7 becomes
    // "7".
    return std::to_string(static_cast<int>(platform));
}

// Completes a request whose routine is stopped before its transfer finished (the controller
// destroyed at shutdown or by an engine reset), so no caller polls it for ever. No event is
// raised from here: this runs while the routine's frame is destroyed.
struct AbortOnStop {
    // A share of its own, so the handle is still alive when the destructor runs, even if the
    // caller has dropped it.
    RequestPtr request;

    // This also runs when the routine ends normally; the done check then makes it do nothing, so a
    // result already stored is not overwritten.
    ~AbortOnStop() {
        if (request->IsDone()) {
            return;
        }
        if (const auto& transfer = request->Transfer()) {
            transfer->Cancel();
        }
        request->Fail(0, "Request aborted");
    }
};

}  // namespace

// Without the persistent mark, loading another scene would destroy this object and its routines,
// and AbortOnStop would fail the requests in flight.
void NetworkController::Awake() {
    SingletonComponent::Awake();
    Engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

// Stores what later requests are built from and sends nothing. The user key and the second salt
// are left as they are, so a repeated call does not reset them. The time-out is in seconds.
void NetworkController::Init(std::string apiUrl, std::string firstSalt,
                             Engine::RuntimePlatform runtimePlatform, std::string appVersion,
                             int bundleVersion, int timeoutWebRequest) {
    // Goes through the setter so the closing slash is added here too.
    SetApiUrl(std::move(apiUrl));
    firstSalt_ = Base::Secret(std::move(firstSalt));
    runtimePlatform_ = runtimePlatform;
    appVersion_ = std::move(appVersion);
    bundleVersion_ = bundleVersion;
    timeoutWebRequest_ = timeoutWebRequest;
}

// Build copies the key into each request, so a change affects only requests built afterwards.
// While the key is empty, SetReport sends nothing and BareWithoutKey operations go out without any
// fields.
void NetworkController::SetUserKey(std::string value) {
    userKey_ = Base::Secret(std::move(value));
}

void NetworkController::SetBundleVersion(int value) {
    bundleVersion_ = value;
}

// "host/api" is stored as "host/api/", and a value already ending in a slash is kept unchanged. An
// empty value stays empty. Requests already built keep their old address.
void NetworkController::SetApiUrl(std::string value) {
    // Paths are appended directly; without the slash every address would run into the host.
    if (!value.empty() && value.back() != '/') {
        value.push_back('/');
    }
    apiUrl_ = std::move(value);
}

// The field is written before the event, so a handler that asks IsConnection sees the new value.
// Complete passes true for each HTTP 200 and false only when the host name could not be resolved;
// a time-out or another status leaves the flag as it was.
void NetworkController::SetIsConnection(bool value) {
    isConnection_ = value;
    onConnectionChanged.Raise(value);
}

// As with the connection flag, the value is stored first, so handlers can read it back through
// LastRequestDateTime.
void NetworkController::SetLastRequestDateTime(Base::DateTime value) {
    lastRequestDateTime_ = value;
    onLastRequestDateTimeChanged.Raise(value);
}

// Each part is hashed on its own before joining, so the outer hash reads three digests of 32 hex
// digits, 96 characters, whatever the lengths of the salts; 12 of its own 32 digits are kept. For
// a single parameter match_id with the value 5, thirdSalt is "match_id5".
std::string NetworkController::GetCode(std::string_view thirdSalt) const {
    // The client always asks for a second salt before its first signed request; until then the
    // empty text stands in, and the server refuses the signature.
    if (!secondSalt_) {
        Base::Log::Warning(kLogPrefix, "GetCode: no second salt yet");
    }
    const std::string second = secondSalt_ ? secondSalt_->Reveal() : std::string();
    // The order first, second, third is part of the signature; swapping two of them yields another
    // code.
    return Md5(Md5(firstSalt_.Reveal()) + Md5(second) + Md5(thirdSalt)).substr(0, 12);
}

// Reads the controller's state at the moment of the call and copies it, so a key, salt or address
// set later does not alter a request already built. The parameters must have passed Mismatch,
// because their names and order are signed as they stand.
Platform::HttpRequest NetworkController::Build(const Operation& operation,
                                               const Platform::HttpRequest::Fields& parameters) const {
    Platform::HttpRequest request;
    request.method = operation.method;
    request.url = apiUrl_ + std::string(operation.path);
    request.timeout = std::chrono::seconds(timeoutWebRequest_);
    request.maxBodyBytes = kMaxReplyBytes;
    // Every operation is signed or changes the player's state (rewards are claimed with GETs),
    // so none may be sent twice behind the caller's back: see Platform::HttpRequest.
    request.sendOnce = true;
    request.headers = {
        {"os-type", PlatformName(runtimePlatform_)},
        {"app-version", appVersion_},
        {"bundle-version", WireText::Of(bundleVersion_)},
    };

    // Names and values are joined without separators in the order of the parameters: a=1 and b=2
    // give "a1b2". The user key and the code itself are not part of this text.
    std::string thirdSalt;
    for (const auto& [name, value] : parameters) {
        thirdSalt += name;
        thirdSalt += value;
    }

    // Gathered in one list first, then moved whole into the query for a GET or into the form for
    // another method, so the field order is the same in both.
    Platform::HttpRequest::Fields fields;
    // A bare request carries neither key nor code, and the operation's own parameters are left out
    // as well. BareWithoutKey changes with the state: bare while the user key is empty, signed
    // like Signed once there is one.
    const bool bare = operation.form == E_RequestForm::NoQuery ||
                      (operation.form == E_RequestForm::BareWithoutKey && userKey_.Empty());
    if (!bare) {
        const std::pair<std::string, std::string> ukey("ukey", userKey_.Reveal());
        // GetCode is called only in the branches that send a code, so an unsigned operation does
        // not cause the warning about a missing second salt. CodeFirst differs from Signed only in
        // the order of the two leading fields.
        switch (operation.form) {
            case E_RequestForm::Signed:
            case E_RequestForm::BareWithoutKey:
                fields = {ukey, {"code", GetCode(thirdSalt)}};
                break;
            case E_RequestForm::Unsigned:
                fields = {ukey};
                break;
            case E_RequestForm::WithoutUkey:
                fields = {{"code", GetCode(thirdSalt)}};
                break;
            case E_RequestForm::CodeFirst:
                fields = {{"code", GetCode(thirdSalt)}, ukey};
                break;
            case E_RequestForm::NoQuery:
                break;
        }
        // The parameters follow the key and code in the same order in which they were signed. A
        // Signed operation with match_id 5 therefore sends ukey, code, match_id.
        fields.insert(fields.end(), parameters.begin(), parameters.end());
    }
    (operation.method == Platform::HttpMethod::Get ? request.query : request.form) = std::move(fields);
    return request;
}

// Pairs values with names purely by position, then hands over to the overload below, which does
// the checking.
RequestPtr NetworkController::Send(const Operation& operation, std::vector<std::string> values) {
    const auto names = operation.ParameterNames();
    Platform::HttpRequest::Fields parameters;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A surplus value gets an empty name instead of reading past the end of names. With three
        // values for two names, the third is nameless and Mismatch refuses the call on its count.
        parameters.emplace_back(i < names.size() ? std::string(names[i]) : std::string(),
                                std::move(values[i]));
    }
    return Send(operation, std::move(parameters));
}

// The handle returned is never null, but it may already be done: refused for its parameters, or
// failed because the routine could not start.
RequestPtr NetworkController::Send(const Operation& operation, Platform::HttpRequest::Fields parameters) {
    // Checked before Build, so a refused call is neither signed nor handed to the HTTP client.
    if (auto problem = Mismatch(operation, parameters)) {
        return Refuse(operation, *problem);
    }
    // The reply is read as soon as the pump delivers it, at the start of the frame the transfer
    // finished in, so that the routines of that frame already see the request done. The routine
    // started below stays the request's owner: it aborts the transfer when the controller stops,
    // and completes the request itself when a client finishes a transfer without calling back.
    auto completion = std::make_shared<std::weak_ptr<Request>>();
    // The callback may run after the controller is gone; testing this reference there tells it
    // whether the controller still exists.
    const Engine::Ref<NetworkController> self(this);
    // Copied out of the operation so the callback needs no reference to it after this call
    // returns.
    const ReplyReader read = operation.read;
    const bool withSalt = operation.withSalt;
    // The callback has to exist before the handle it will finish, because the handle is built from
    // the transfer. The shared slot bridges that gap and is filled right after. It holds a weak
    // pointer, since a strong one could tie handle, transfer and callback into a cycle.
    auto request = std::make_shared<Request>(HttpService::Send(
        Build(operation, parameters), [completion, self, read, withSalt](const Platform::HttpResponse& response) {
            // Null if the callback runs before the slot is filled or after the last owner has let
            // go of the handle. In the first case the routine finishes the request instead.
            const RequestPtr waiting = completion->lock();
            // The done check keeps a second result off the handle. When the controller is
            // destroyed or inactive the reply is not processed here, and the outcome is left to
            // the routine and its guard.
            if (waiting && !waiting->IsDone() && self && self->IsActiveAndEnabled()) {
                self->Complete(waiting, response, read, withSalt);
            }
        }));
    *completion = request;
    // The routine holds its own share of the handle, so the request runs to its end even if the
    // caller ignores the returned pointer.
    const auto routine = StartRoutine(RequestRoutine(request, operation.read, operation.withSalt));
    if (!routine && !request->IsDone()) {
        // Refused while the controller is inactive: nothing would ever complete the handle.
        if (const auto& transfer = request->Transfer()) {
            transfer->Cancel();
        }
        request->Fail(0, "Request aborted");
        // Unlike the guard in a stopped routine, this runs in an ordinary call, so the failure can
        // be logged and its event raised.
        Failed(request);
    }
    return request;
}

// Checks the count first and the names second; the result is either empty or the text that Refuse
// puts into the log and the handle.
std::optional<std::string> NetworkController::Mismatch(const Operation& operation,
                                                       const Platform::HttpRequest::Fields& parameters) {
    const auto names = operation.ParameterNames();
    // This bound also keeps names[i] in the loop below within range.
    if (parameters.size() < operation.RequiredCount() || parameters.size() > names.size()) {
        // With one required parameter of two, three values give "3 values for 1 to 2 parameters";
        // when both are required the range shrinks to "3 values for 2 parameters".
        return std::to_string(parameters.size()) + " values for " +
               std::to_string(operation.RequiredCount()) +
               (operation.RequiredCount() == names.size() ? "" : " to " + std::to_string(names.size())) +
               " parameters";
    }
    // Compared position by position, because the signature depends on the order: b, a for an
    // operation that takes a, b is refused with "value for b where a goes".
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].first != names[i]) {
            return "value for " +
                   (parameters[i].first.empty() ? std::string("no name") : parameters[i].first) + " where " +
                   std::string(names[i]) + " goes";
        }
    }
    return std::nullopt;
}

RequestPtr NetworkController::Refuse(const Operation& operation, const std::string& problem) {
    // A call whose values do not pair up with the operation's parameters would be signed and sent
    // under the wrong names; nothing goes out, and the caller sees a failed handle as for any
    // request that could not be made.
    Base::Log::Error(kLogPrefix, std::string(operation.name) + " not sent: " + problem);
    // Made from the address alone, so this handle has no transfer behind it.
    auto request = std::make_shared<Request>(apiUrl_ + std::string(operation.path));
    request->Fail(0, "Request refused: " + problem);
    // The event is raised before the return, so handlers see the failed handle before the caller
    // does.
    Failed(request);
    return request;
}

// The arguments are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first wait.
Engine::Routine NetworkController::RequestRoutine(RequestPtr request, ReplyReader read, bool withSalt) {
    // Declared first so it is destroyed last and covers each way out of the routine, including
    // destruction during the wait.
    const AbortOnStop guard{request};
    const Platform::HttpHandle transfer = request->Transfer();
    if (!transfer) {
        // The handle is not left open here: the guard finds it unfinished and fails it with code
        // 0.
        co_return;
    }
    co_await transfer;
    // Normally the callback has already finished the handle by now, and there is nothing left to
    // do.
    if (!request->IsDone()) {
        Complete(request, transfer->Response(), read, withSalt);
    }
}

// Expects a handle that is not done yet, which both callers check. The connection and date events
// are raised before the result is stored, so their handlers still see this request as pending.
void NetworkController::Complete(const RequestPtr& request, const Platform::HttpResponse& response,
                                 ReplyReader read, bool withSalt) {
    using Platform::HttpOutcome;
    // Any status other than 200 is a failure, other 2xx codes included, and this block always
    // returns without reading the body.
    if (response.outcome != HttpOutcome::Completed || response.status != 200) {
        switch (response.outcome) {
            case HttpOutcome::HostNotResolved:
                SetIsConnection(false);
                request->Fail(0, response.error);
                break;
            case HttpOutcome::TimedOut:
                request->Fail(10, response.error);
                break;
            case HttpOutcome::Aborted:
                // Completing an aborted transfer (rather than leaving its handle open) keeps every
                // caller's poll loop finite.
                request->Fail(0, response.error.empty() ? "Request aborted" : response.error);
                break;
            case HttpOutcome::Completed:
                // A complete 404 reply fails with code 404 and the text "HTTP status 404".
                request->Fail(response.status, "HTTP status " + WireText::Of(response.status));
                break;
            case HttpOutcome::InsecureRedirect:
            case HttpOutcome::TooLarge:
                // The status of a refused redirect (3xx) or of an oversized reply (200) is not a
                // failure code of the server's; both are failures of the transfer.
                request->Fail(0, response.error);
                break;
            default:
                // A transfer that broke after its status line still reports that status; with
                // 200 it is stored as 0, since nothing was received.
                request->Fail(response.status, response.error);
                break;
        }
        // Called after Fail, so the log line and the event handlers see the final code and
        // message.
        Failed(request);
        return;
    }

    // Reached only by a complete HTTP 200, so the flag becomes true even if the body then proves
    // unreadable or reports an error.
    SetIsConnection(true);
    if (const auto date = response.headers.Find("Date")) {
        // A missing or malformed date does not fail the request; LastRequestDateTime just keeps
        // its earlier value.
        if (const auto parsed = Base::DateTime::ParseHttpDate(*date)) {
            SetLastRequestDateTime(*parsed);
        } else {
            Base::Log::Warning(kLogPrefix, "reply Date header is not an HTTP date: " + *date);
        }
    }

    std::string error;
    auto record = read(response.body, error);
    if (!record) {
        request->Fail(20, "Data Error: " + error);
        Failed(request);
        return;
    }
    // The second 200 is the one inside the reply. An HTTP 200 whose record says 403 fails with 403
    // and the record's message.
    if (record->code != 200) {
        request->Fail(record->code, record->message);
        Failed(request);
        return;
    }
    // Done only after both codes were 200, so a failed reply cannot replace a working salt, and
    // before Success, so a caller that sees the request done can sign with the new salt at once.
    if (withSalt) {
        secondSalt_ = Base::Secret(record->salt2);
    }
    // The record is moved into the handle, so anything needed from it must be read above this
    // line.
    request->Success(std::move(record));
}

// Only reports: the handle must already hold its failure. Handlers get the shared pointer and may
// keep it.
void NetworkController::Failed(const RequestPtr& request) {
    Base::Log::Warning(kLogPrefix, request->ToString());
    onExceptionReceived.Raise(request);
}

// The wrappers from here on pass their arguments in the order of the operation's parameters. Their
// number is checked at compile time, but names are assigned by position, so two swapped arguments
// of the same type would compile, pass Mismatch and be sent under each other's names.
RequestPtr NetworkController::GetSettings() {
    return Send<Operations::GetSettings>();
}

// Complete does not take a user key out of any reply; the key changes only through SetUserKey, so
// the caller has to pass a new key on before building requests that need it.
RequestPtr NetworkController::GenerateUkey() {
    return Send<Operations::GenerateUkey>();
}

// The reply arrives later, so requests built in the meantime are signed with the old salt, or with
// none. Wait for success before sending the first signed operation.
RequestPtr NetworkController::GenerateSecondSalt() {
    return Send<Operations::GenerateSecondSalt>();
}

RequestPtr NetworkController::CreateUser() {
    return Send<Operations::CreateUser>();
}

RequestPtr NetworkController::GetUserInfo() {
    return Send<Operations::GetUserInfo>();
}

// These values travel as parameters only. The version and platform headers still come from Init
// and SetBundleVersion.
RequestPtr NetworkController::SetUserInfo(const std::string& appVersion, int bundleVersion,
                                          const std::string& language, const std::string& deviceIdentifier,
                                          Engine::RuntimePlatform runtimePlatform,
                                          const std::string& noticeToken, int timezone) {
    return Send<Operations::SetUserInfo>(appVersion, bundleVersion, language, deviceIdentifier,
                                         runtimePlatform, noticeToken, timezone);
}

RequestPtr NetworkController::GetUserGallery() {
    return Send<Operations::GetUserGallery>();
}

RequestPtr NetworkController::GetUserGifts() {
    return Send<Operations::GetUserGifts>();
}

// The whole settings object becomes a single wire text and counts as one parameter.
RequestPtr NetworkController::SetTutorialSettings(const Response::TutorialSettings& tutorialSettings) {
    return Send<Operations::SetTutorialSettings>(tutorialSettings);
}

RequestPtr NetworkController::SetUserEmail(const std::string& email) {
    return Send<Operations::SetUserEmail>(email);
}

RequestPtr NetworkController::SetUserNickname(const std::string& nickname) {
    return Send<Operations::SetUserNickname>(nickname);
}

RequestPtr NetworkController::ApplyUserInviteCode(const std::string& inviteCode) {
    return Send<Operations::ApplyUserInviteCode>(inviteCode);
}

RequestPtr NetworkController::GetUserProfile(const std::string& alias) {
    return Send<Operations::GetUserProfile>(alias);
}

RequestPtr NetworkController::ComplainUser(const std::string& alias) {
    return Send<Operations::ComplainUser>(alias);
}

RequestPtr NetworkController::AdsWatched(int type, int id) {
    return Send<Operations::AdsWatched>(type, id);
}

// The list of reasons is packed into one text, so three parameters are sent however many reasons
// there are.
RequestPtr NetworkController::SendRateApp(int status, const std::vector<int>& reasons,
                                          const std::string& extraReason) {
    return Send<Operations::SendRateApp>(status, reasons, extraReason);
}

RequestPtr NetworkController::CreateUserBySocial(E_SocialType socialType, const std::string& socialToken) {
    return Send<Operations::CreateUserBySocial>(socialType, socialToken);
}

RequestPtr NetworkController::AddSocialToUser(E_SocialType socialType, const std::string& socialToken) {
    return Send<Operations::AddSocialToUser>(socialType, socialToken);
}

RequestPtr NetworkController::GetUserBySocial(E_SocialType socialType, const std::string& socialToken) {
    return Send<Operations::GetUserBySocial>(socialType, socialToken);
}

RequestPtr NetworkController::UpdateSocialUserId(const std::string& socialUserId) {
    return Send<Operations::UpdateSocialUserId>(socialUserId);
}

RequestPtr NetworkController::StartSession() {
    return Send<Operations::StartSession>();
}

// The name sent to the server comes from the operation's table entry, not from the spelling of
// this argument.
RequestPtr NetworkController::ContinueSession(int sessonId) {
    return Send<Operations::ContinueSession>(sessonId);
}

RequestPtr NetworkController::CancelMatch(int matchId) {
    return Send<Operations::CancelMatch>(matchId);
}

RequestPtr NetworkController::GetMatchOpponent(int matchId) {
    return Send<Operations::GetMatchOpponent>(matchId);
}

RequestPtr NetworkController::GetMatchRound(int matchId, int roundNumber) {
    return Send<Operations::GetMatchRound>(matchId, roundNumber);
}

RequestPtr NetworkController::SetMatchDoubleReward(int matchId) {
    return Send<Operations::SetMatchDoubleReward>(matchId);
}

RequestPtr NetworkController::CreateCaptcha(E_CaptchaAction action) {
    return Send<Operations::CreateCaptcha>(action);
}

RequestPtr NetworkController::SetCaptchaAnswer(int captchaId, int answer) {
    return Send<Operations::SetCaptchaAnswer>(captchaId, answer);
}

RequestPtr NetworkController::GetShipTypes() {
    return Send<Operations::GetShipTypes>();
}

RequestPtr NetworkController::CreateShip(int shipTypeId) {
    return Send<Operations::CreateShip>(shipTypeId);
}

RequestPtr NetworkController::SetShipCurrent(int shipId) {
    return Send<Operations::SetShipCurrent>(shipId);
}

RequestPtr NetworkController::UpgradeShip(int shipId, E_StuffTypeId extraId) {
    return Send<Operations::UpgradeShip>(shipId, extraId);
}

RequestPtr NetworkController::SetShipSkin(int shipId, int skinId) {
    return Send<Operations::SetShipSkin>(shipId, skinId);
}

RequestPtr NetworkController::GetSkinTypes() {
    return Send<Operations::GetSkinTypes>();
}

RequestPtr NetworkController::SellSkin(int skinId) {
    return Send<Operations::SellSkin>(skinId);
}

RequestPtr NetworkController::GetStuffTypes() {
    return Send<Operations::GetStuffTypes>();
}

RequestPtr NetworkController::GetStuffs() {
    return Send<Operations::GetStuffs>();
}

RequestPtr NetworkController::BuyStuff(E_StuffTypeId stuffTypeId, int count) {
    return Send<Operations::BuyStuff>(stuffTypeId, count);
}

RequestPtr NetworkController::SellStuff(E_StuffTypeId stuffTypeId, int count) {
    return Send<Operations::SellStuff>(stuffTypeId, count);
}

RequestPtr NetworkController::UseStuff(E_StuffTypeId stuffTypeId) {
    return Send<Operations::UseStuff>(stuffTypeId);
}

// The choice data is turned into one text, giving two parameters in total.
RequestPtr NetworkController::ChoiceStuff(E_StuffTypeId stuffTypeId,
                                          const RequestParameters::StuffChoiceData& data) {
    return Send<Operations::ChoiceStuff>(stuffTypeId, data);
}

RequestPtr NetworkController::GetChestTypes() {
    return Send<Operations::GetChestTypes>();
}

RequestPtr NetworkController::GetUserChests() {
    return Send<Operations::GetUserChests>();
}

RequestPtr NetworkController::OpenUserChest(int chestTypeId) {
    return Send<Operations::OpenUserChest>(chestTypeId);
}

RequestPtr NetworkController::GetEmotionTypes() {
    return Send<Operations::GetEmotionTypes>();
}

RequestPtr NetworkController::SetEmotionCurrent(int emotionId) {
    return Send<Operations::SetEmotionCurrent>(emotionId);
}

RequestPtr NetworkController::GetFrameTypes() {
    return Send<Operations::GetFrameTypes>();
}

RequestPtr NetworkController::SetFrameCurrent(int frameId) {
    return Send<Operations::SetFrameCurrent>(frameId);
}

RequestPtr NetworkController::GetShellTypes() {
    return Send<Operations::GetShellTypes>();
}

RequestPtr NetworkController::SetShellCurrent(int shellId) {
    return Send<Operations::SetShellCurrent>(shellId);
}

RequestPtr NetworkController::GetLocationTypes() {
    return Send<Operations::GetLocationTypes>();
}

RequestPtr NetworkController::SetLocationCurrent(int locationId) {
    return Send<Operations::SetLocationCurrent>(locationId);
}

RequestPtr NetworkController::GetProducts() {
    return Send<Operations::GetProducts>();
}

// The request is sent once, so a time-out, code 10, does not tell whether the server carried out
// the purchase. A caller should find out the state before buying again.
RequestPtr NetworkController::BuyProduct(E_StoreType storeType, int productId, int count,
                                         const std::string& recipe) {
    return Send<Operations::BuyProduct>(storeType, productId, count, recipe);
}

RequestPtr NetworkController::GetPiggyBankTypes() {
    return Send<Operations::GetPiggyBankTypes>();
}

RequestPtr NetworkController::GetPiggyBankCurrent() {
    return Send<Operations::GetPiggyBankCurrent>();
}

RequestPtr NetworkController::GetSeasonCurrent() {
    return Send<Operations::GetSeasonCurrent>();
}

RequestPtr NetworkController::GetSeasonInfo(int seasonId) {
    return Send<Operations::GetSeasonInfo>(seasonId);
}

RequestPtr NetworkController::GetSeasonReward() {
    return Send<Operations::GetSeasonReward>();
}

RequestPtr NetworkController::GetBattleSeasonCurrent() {
    return Send<Operations::GetBattleSeasonCurrent>();
}

RequestPtr NetworkController::GetBattleSeasonInfo(int battleSeasonId) {
    return Send<Operations::GetBattleSeasonInfo>(battleSeasonId);
}

// Both arguments are plain ints, so the compiler cannot catch a swap: the season comes first, the
// reward second.
RequestPtr NetworkController::GetBattleSeasonReward(int battleSeasonId, int rewardId) {
    return Send<Operations::GetBattleSeasonReward>(battleSeasonId, rewardId);
}

RequestPtr NetworkController::FinishBattleSeason() {
    return Send<Operations::FinishBattleSeason>();
}

RequestPtr NetworkController::GetBattleSeasonLastChance() {
    return Send<Operations::GetBattleSeasonLastChance>();
}

RequestPtr NetworkController::GetBattleEventCurrent() {
    return Send<Operations::GetBattleEventCurrent>();
}

RequestPtr NetworkController::GetBattleEventType(int battleEventTypeId) {
    return Send<Operations::GetBattleEventType>(battleEventTypeId);
}

RequestPtr NetworkController::GetBattleEventInfo(int battleEventId) {
    return Send<Operations::GetBattleEventInfo>(battleEventId);
}

RequestPtr NetworkController::RegisterBattleEvent(int battleEventId) {
    return Send<Operations::RegisterBattleEvent>(battleEventId);
}

// The ids are joined into a single parameter, and the signature covers that joined text.
RequestPtr NetworkController::GetBattleEventReward(int battleEventId, const std::vector<int>& rewardIds) {
    return Send<Operations::GetBattleEventReward>(battleEventId, rewardIds);
}

RequestPtr NetworkController::BuyBattleEventAttack(int battleEventId) {
    return Send<Operations::BuyBattleEventAttack>(battleEventId);
}

RequestPtr NetworkController::WatchedAdsBattleEventAttack(int battleEventId) {
    return Send<Operations::WatchedAdsBattleEventAttack>(battleEventId);
}

RequestPtr NetworkController::FinishBattleEvent() {
    return Send<Operations::FinishBattleEvent>();
}

RequestPtr NetworkController::GetBattleEventUserPlaces(int battleEventId) {
    return Send<Operations::GetBattleEventUserPlaces>(battleEventId);
}

RequestPtr NetworkController::GetWorldUserPlaces() {
    return Send<Operations::GetWorldUserPlaces>();
}

RequestPtr NetworkController::GetDailyQuests() {
    return Send<Operations::GetDailyQuests>();
}

RequestPtr NetworkController::ChangeDailyQuest(int dailyQuestId) {
    return Send<Operations::ChangeDailyQuest>(dailyQuestId);
}

RequestPtr NetworkController::GetDailyQuestsReward(int dailyQuestId) {
    return Send<Operations::GetDailyQuestsReward>(dailyQuestId);
}

RequestPtr NetworkController::GetDailyWinTypes() {
    return Send<Operations::GetDailyWinTypes>();
}

RequestPtr NetworkController::GetDailyWin() {
    return Send<Operations::GetDailyWin>();
}

RequestPtr NetworkController::GetDailyWinsReward() {
    return Send<Operations::GetDailyWinsReward>();
}

RequestPtr NetworkController::GetDailyLoginTypes() {
    return Send<Operations::GetDailyLoginTypes>();
}

RequestPtr NetworkController::GetDailyLogin() {
    return Send<Operations::GetDailyLogin>();
}

// isAds is sent for false as well as true, so it is part of the signature either way.
RequestPtr NetworkController::GetDailyLoginReward(int rewardId, bool isAds) {
    return Send<Operations::GetDailyLoginReward>(rewardId, isAds);
}

RequestPtr NetworkController::GetHolidayEventCurrent() {
    return Send<Operations::GetHolidayEventCurrent>();
}

RequestPtr NetworkController::GetHolidayEventReward(int holidayEventId) {
    return Send<Operations::GetHolidayEventReward>(holidayEventId);
}

RequestPtr NetworkController::GetAchievementTypes() {
    return Send<Operations::GetAchievementTypes>();
}

RequestPtr NetworkController::GetUserAchievements() {
    return Send<Operations::GetUserAchievements>();
}

RequestPtr NetworkController::GetAchievementsReward(int achievementId) {
    return Send<Operations::GetAchievementsReward>(achievementId);
}

// The one wrapper that can return null, so test the result before polling it. A report that fails
// raises onExceptionReceived like other requests; a handler that reports failures must leave out
// failures of its own reports, or it may keep triggering itself.
RequestPtr NetworkController::SetReport(int code, const std::string& message) {
    if (userKey_.Empty()) {
        return nullptr;
    }
    return Send<Operations::SetReport>(code, message);
}

// Leaves out the trailing custom parameters; the template overload in the class sends them as a
// second value.
RequestPtr NetworkController::NewMatch(E_MatchType matchType) {
    return Send<Operations::NewMatch>(matchType);
}

// An id of 5 sends match_id=5 and signs "match_id5"; an id of 0 sends and signs no parameter at
// all. The second branch compiles only while the operation treats match_id as optional.
RequestPtr NetworkController::FinishMatch(int matchId) {
    return matchId >= 1 ? Send<Operations::FinishMatch>(matchId) : Send<Operations::FinishMatch>();
}

// Brings its own names and so skips the compile-time count check of the other wrappers; a wrong
// field shows up only at run time, as a refused handle.
RequestPtr NetworkController::EndMatchRound(int matchId, const MatchRoundData& matchRoundData) {
    // The round record names its own fields; Send refuses the round if they drift from the form.
    Platform::HttpRequest::Fields fields;
    // The order of the round fields is kept, and it has to be the operation's own order.
    for (const auto& field : matchRoundData.GetRoundFields(matchId)) {
        fields.emplace_back(std::string(field.name), WireText::Of(field.value));
    }
    return Send(Operations::EndMatchRound, std::move(fields));
}

}  // namespace Ornavel::Network
