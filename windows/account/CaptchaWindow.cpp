/*
 * Runs a picture captcha: it asks the server for a challenge, downloads the picture, lets the
 * player turn it and sends the angle back. Show stores the action and starts Requesting, which
 * saves the captcha id and hands the picture to SetImage. The arrow handlers change the angle
 * through RotateImage, and the verify handler starts Answering with the saved id and angle. Both
 * coroutines put up a loading window while they wait and lead a failure through an error window
 * before going on.
 */
#include "windows/account/CaptchaWindow.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/bundles/PictureDecoder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Waits.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Texture2D.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "network/E_ExceptionType.h"
#include "core/http/HttpService.h"
#include "network/NetworkController.h"
#include "network/response/CaptchaBody.h"
#include "platform/http/HttpRequest.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/windowing/WindowManager.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

namespace {

constexpr const char* kLogTag = "CaptchaWindow";

// The result is empty when the window could not be loaded; the coroutines then carry on without
// it, as HideLoading accepts an empty reference.
Engine::Ref<LoadingWindow> ShowLoading() {
    Engine::Ref<LoadingWindow> loading = WindowManager::Instance()->LoadWindow<LoadingWindow>();
    if (loading) {
        loading->Show(true);
    }
    return loading;
}

void HideLoading(const Engine::Ref<LoadingWindow>& loading) {
    if (loading) {
        loading->Hide(true);
    }
}

// The error window with its code, hidden at once by its own close request; the caller waits
// while it is active.
Engine::Ref<ErrorWindow> ShowError(int code, const std::string& message) {
    Engine::Ref<ErrorWindow> error = WindowManager::Instance()->LoadWindow<ErrorWindow>();
    if (error) {
        // The handler is attached before Show, so a close request has a receiver from the moment
        // the window appears. It holds its own copy of the reference because it runs after this
        // function has returned.
        error->SubscribeCloseButtonClicked([error] {
            if (error) {
                error->Hide(false);
            }
        });
        error->Show(code, message, 0.0f, false);
    }
    return error;
}

struct Picture {
    std::shared_ptr<const Engine::Texture2D> texture;
    int status = 0;
    std::string error;
};

// The downloaded picture, or the status and text an error window shows. It is decoded in full,
// with the texture cache's limits: a picture too large or that does not decode is refused.
Picture ReadPicture(const Platform::HttpResponse& response) {
    Picture picture;
    picture.status = response.status;
    if (!response.IsSuccessStatus()) {
        // The transfer's own error text is preferred; without one the status makes the text, so a
        // 404 gives "HTTP 404".
        picture.error = !response.error.empty() ? response.error : "HTTP " + std::to_string(response.status);
        return picture;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(response.body.data());
    // The span only views the response body, so the response has to outlive its use here; the
    // bytes are first copied when the texture is built.
    const std::span<const std::uint8_t> bytes(data, response.body.size());
    const Core::PictureDecoder::Decoded decoded = Core::PictureDecoder::Decode(bytes);
    if (!decoded.picture) {
        picture.error = "The captcha picture does not decode: " + decoded.error;
        return picture;
    }
    // Decoding supplies the check and the width and height, but the texture receives a copy of the
    // original encoded bytes and not the decoded pixels.
    picture.texture = std::make_shared<const Engine::Texture2D>(
        "Captcha", decoded.picture->width, decoded.picture->height,
        std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return picture;
}

// Only A to Z are changed, so the result does not depend on the locale and bytes outside ASCII
// pass through as they are.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// The scheme and host of an absolute address, lower-case; none for an address that has none or
// that carries credentials before its host.
std::optional<std::pair<std::string, std::string>> SchemeAndHost(std::string_view url) {
    const std::size_t separator = url.find("://");
    // A separator at position 0 means there is nothing in front of "://" and so no scheme.
    if (separator == std::string_view::npos || separator == 0) {
        return std::nullopt;
    }
    const std::string_view rest = url.substr(separator + 3);
    // The authority ends at the first slash, question mark or hash, or at the end of the text when
    // there is none. For example, "Host:8443/pic?x=1" gives "Host:8443", which is cut to "Host"
    // below and returned as "host".
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view host = authority;
    // A bracketed IPv6 host contains colons itself, so it is cut after the closing bracket instead
    // of at the first colon. A bracket that is never closed gives no result.
    if (!host.empty() && host.front() == '[') {
        const std::size_t end = host.find(']');
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        host = host.substr(0, end + 1);
    } else {
        // The port takes no part in the result; without a colon the whole authority is the host.
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) {
        return std::nullopt;
    }
    return std::make_pair(Lower(url.substr(0, separator)), Lower(host));
}

// The picture is fetched over HTTPS, and only from the game server's own host.
bool IsPictureAddressAllowed(std::string_view url) {
    const auto picture = SchemeAndHost(url);
    const auto server = SchemeAndHost(Network::NetworkController::Instance()->ApiUrl());
    // Both addresses must parse, and the hosts must be equal after lower-casing, so a subdomain of
    // the server's host is refused as well.
    return picture && server && picture->first == "https" && picture->second == server->second;
}

}  // namespace

void CaptchaWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = leftButton_.Get()) {
        button->onClick.Subscribe(this, &CaptchaWindow::LeftButton_OnClick);
    }
    if (Engine::Button* button = rightButton_.Get()) {
        button->onClick.Subscribe(this, &CaptchaWindow::RightButton_OnClick);
    }
    if (Engine::Button* button = verifyButton_.Get()) {
        button->onClick.Subscribe(this, &CaptchaWindow::VerifyButton_OnClick);
    }
}

void CaptchaWindow::Show(bool /*animation*/) {
    Base::Log::Warning(kLogTag, "Use another Show");
}

// The action has to be stored before RequestCaptcha, which reads it. Verify is locked at once,
// because the window may still hold an angle from an earlier showing, and it stays so until
// RotateImage sets it again.
void CaptchaWindow::Show(E_CaptchaAction captchaAction, bool animation) {
    BaseWindow::Show(animation);
    captchaAction_ = captchaAction;
    if (Engine::Button* button = verifyButton_.Get()) {
        button->SetInteractable(false);
    }
    RequestCaptcha();
}

// Only the opener's event is cleared. The two static events are shared by all captcha windows and
// keep their subscribers.
void CaptchaWindow::Hide(bool animation) {
    onVerificationPassed.Clear();
    DefaultAnimationWindow::Hide(animation);
}

// Until the new reply arrives, the previous id, picture and angle stay in place.
void CaptchaWindow::RequestCaptcha() {
    StartRoutine(Requesting(captchaAction_));
}

// Keeps the angle a multiple of 30 from 0 to 330. A right turn from 330 asks for 360 and becomes
// 0; a left turn from 0 asks for -30 and becomes 360 - 30 = 330. The wrap goes to fixed values and
// does not carry a remainder, so it is only right for callers that move by one angleStep.
void CaptchaWindow::RotateImage(int angle) {
    if (angle > 359) {
        angle = 0;
    } else if (angle < 0) {
        angle = 360 - angleStep;
    }
    currentAngle_ = angle;
    if (Engine::RawImage* image = rawImage_.Get()) {
        image->GetTransform()->SetLocalRotation(static_cast<float>(currentAngle_));
    }
    if (Engine::Button* button = verifyButton_.Get()) {
        button->SetInteractable(currentAngle_ != 0);
    }
}

void CaptchaWindow::SetImage(std::shared_ptr<const Engine::Texture2D> texture) {
    if (Engine::RawImage* image = rawImage_.Get()) {
        image->SetTexture(std::move(texture));
        // The template leaves the image fully transparent, so the texture would stay invisible
        // without this.
        image->SetColor(Engine::Color::White());
    }
    // A new picture starts upright with verify locked, so the angle turned for the previous
    // captcha is not carried over to this one.
    RotateImage(0);
}

void CaptchaWindow::LeftButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    RotateImage(currentAngle_ - angleStep);
}

void CaptchaWindow::RightButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    RotateImage(currentAngle_ + angleStep);
}

void CaptchaWindow::VerifyButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // The id and angle are passed by value, so turning the picture while the answer is on its way
    // does not change what is sent.
    StartRoutine(Answering(captchaId_, currentAngle_));
}

Engine::Routine CaptchaWindow::Requesting(E_CaptchaAction action) {
    const Engine::Ref<LoadingWindow> loading = ShowLoading();
    const Network::RequestPtr request = Network::NetworkController::Instance()->CreateCaptcha(action);
    co_await request;
    // A failed request and a reply without a captcha body both end up as null and share the branch
    // below.
    const auto reply = request->IsError() ? nullptr : request->GetResponse<Network::Response::CaptchaBody>();
    if (reply == nullptr) {
        HideLoading(loading);
        const Engine::Ref<ErrorWindow> error = ShowError(request->ResponseCode(), request->ResponseMessage());
        // If the error window could not be loaded, the condition is false from the start and the
        // captcha window closes without waiting.
        Engine::WaitWhile errorShown([error] { return error && error->IsActive(); });
        co_await errorShown;
        Close();
        co_return;
    }
    captchaId_ = reply->data.id;
    if (!IsPictureAddressAllowed(reply->data.url)) {
        HideLoading(loading);
        Base::Log::Warning(kLogTag, "Captcha picture refused: not an HTTPS address of the game server");
        // No download has taken place, so there is no HTTP status to show and the client's own
        // exception code stands in for it.
        const Engine::Ref<ErrorWindow> error =
            ShowError(static_cast<int>(Network::E_ExceptionType::DATA_INCORRECT), "The captcha picture is refused");
        Engine::WaitWhile errorShown([error] { return error && error->IsActive(); });
        co_await errorShown;
        Close();
        co_return;
    }
    Platform::HttpRequest http;
    http.method = Platform::HttpMethod::Get;
    http.url = reply->data.url;
    // The limit is 16 * 1024 * 1024 = 16777216 bytes.
    http.maxBodyBytes = kMaxPictureBytes;
    const Platform::HttpHandle transfer = Network::HttpService::Send(std::move(http));
    co_await transfer;
    // The picture is decoded before the loading window is hidden, so that work is still covered by
    // it.
    Picture picture = ReadPicture(transfer->Response());
    HideLoading(loading);
    if (picture.texture == nullptr) {
        // The address without its query: it is the server's and may carry a token.
        Base::Log::Warning(kLogTag, "Captcha picture failed from " + transfer->Url() + ": " + picture.error);
        const Engine::Ref<ErrorWindow> error = ShowError(picture.status, picture.error);
        Engine::WaitWhile errorShown([error] { return error && error->IsActive(); });
        co_await errorShown;
        Close();
        co_return;
    }
    SetImage(std::move(picture.texture));
    // Raised last, so listeners find the picture already set and the angle at 0.
    onCaptchaLoaded.Raise();
}

Engine::Routine CaptchaWindow::Answering(int captchaId, int answer) {
    const Engine::Ref<LoadingWindow> loading = ShowLoading();
    const Network::RequestPtr request =
        Network::NetworkController::Instance()->SetCaptchaAnswer(captchaId, answer);
    co_await request;
    HideLoading(loading);
    if (!request->IsError()) {
        // Success does not close the window here; that is left to the listeners.
        onVerificationPassed.Raise(true);
        onCaptchaDone.Raise(true);
        co_return;
    }
    const int code = request->ResponseCode();
    const Engine::Ref<ErrorWindow> error = ShowError(code, request->ResponseMessage());
    Engine::WaitWhile errorShown([error] { return error && error->IsActive(); });
    co_await errorShown;
    // The verdict is raised only after the player has dismissed the error window, so an opener
    // that asks for a new captcha in response does not start it underneath that window.
    if (code == static_cast<int>(Network::E_ExceptionType::INCORRECT_CAPTCHA)) {
        onVerificationPassed.Raise(false);
        onCaptchaDone.Raise(false);
    } else {
        Close();
    }
}

Engine::GameObject* CaptchaWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("CaptchaWindow");
    auto* window = root->AddComponent<CaptchaWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 1000.0f});
    Engine::RectTransform* picture =
        Engine::UiBuilder::CreateRect(panel, "RawImage", {520.0f, 520.0f}, {0.0f, 120.0f});
    auto* image = picture->GetGameObject()->AddComponent<Engine::RawImage>();
    // Clear until a picture arrives.
    image->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    image->SetRaycastTarget(false);
    window->rawImage_ = image;
    // The arrows sit level with the picture, at 120, and 340 to either side of its centre, beyond
    // its half width of 260.
    window->leftButton_ =
        WindowTemplate::CreateButton(panel, "LeftButton", "", {140.0f, 140.0f}, {-340.0f, 120.0f});
    window->rightButton_ =
        WindowTemplate::CreateButton(panel, "RightButton", "", {140.0f, 140.0f}, {340.0f, 120.0f});
    window->verifyButton_ = WindowTemplate::CreateButton(panel, "VerifyButton", "button_verify",
                                                         {400.0f, 130.0f}, {0.0f, -380.0f});
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {400.0f, 450.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
