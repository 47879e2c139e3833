#pragma once
// The rotate-the-picture check the game server can demand before it creates a match. The window
// fetches a captcha (an id and a picture address) and downloads the picture itself; the player
// turns it in steps of 30 degrees and sends the angle turned. Verify stays locked while the
// picture is upright (angle 0). The verdict goes to the opener (`onVerificationPassed`) and then
// to the counting services (`onCaptchaDone`); a wrong answer (678) keeps the window and its old
// picture until the opener asks for a new one (`RequestCaptcha`). Any other failure shows the
// error window and then closes the window through the close-button path.
//
// The picture is a plain GET through the platform HTTP client, not the picture cache: the cache
// never reports a failure and keeps every picture for good, while each captcha picture is used
// once. It is fetched only over HTTPS from the game server's own host (any other address fails
// with code 20 before anything is sent), and decoded in full with the texture cache's limits: a
// reply over kMaxPictureBytes, one that does not decode, or a picture above 4096 x 4096 pixels
// fails as an HTTP error.
#include <cstdint>
#include <memory>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "network/E_CaptchaAction.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class RawImage;
class Texture2D;
}  // namespace Engine

namespace Ornavel::UI::Window {

using Network::E_CaptchaAction;

class CaptchaWindow : public DefaultAnimationWindow {
public:
    static constexpr int angleStep = 30;
    static constexpr std::int64_t kMaxPictureBytes = std::int64_t{16} * 1024 * 1024;

    // A captcha picture was loaded and shown.
    static inline Engine::Event<> onCaptchaLoaded;
    // The server judged an answer; true when it passed.
    static inline Engine::Event<bool> onCaptchaDone;
    // The same verdict for the opener; dropped by `Hide`.
    Engine::Event<bool> onVerificationPassed;

    // Refused with the warning "Use another Show": the window needs what the captcha guards.
    void Show(bool animation) override;
    void Show(E_CaptchaAction captchaAction, bool animation);
    void Hide(bool animation) override;
    // A new captcha (id and picture) for the stored action; the opener's step after a wrong answer.
    void RequestCaptcha();

    int CurrentAngle() const { return currentAngle_; }
    int CaptchaId() const { return captchaId_; }
    Engine::RawImage* RawImage() const { return rawImage_.Get(); }
    Engine::Button* LeftButton() const { return leftButton_.Get(); }
    Engine::Button* RightButton() const { return rightButton_.Get(); }
    Engine::Button* VerifyButton() const { return verifyButton_.Get(); }

    // The template "Windows/CaptchaWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void RotateImage(int angle);
    void SetImage(std::shared_ptr<const Engine::Texture2D> texture);
    void LeftButton_OnClick();
    void RightButton_OnClick();
    void VerifyButton_OnClick();
    Engine::Routine Requesting(E_CaptchaAction action);
    Engine::Routine Answering(int captchaId, int answer);

    Engine::Ref<Engine::RawImage> rawImage_;
    Engine::Ref<Engine::Button> leftButton_;
    Engine::Ref<Engine::Button> rightButton_;
    Engine::Ref<Engine::Button> verifyButton_;
    E_CaptchaAction captchaAction_ = E_CaptchaAction::CreateMatch;
    int currentAngle_ = 0;
    int captchaId_ = 0;
};

}  // namespace Ornavel::UI::Window
