#pragma once
// Two small account dialogs that only report the player's answer.
//
// AuthorizationWindow offers to sign in with the platform game-services account for a gift,
// shown as one reward view per item; its don't-show-again and receive buttons raise their events.
// PrivacyPolicyWindow asks for consent to the privacy policy at the first start; its OK and link
// buttons raise their events, and the opener shows it with the plain `Show`.
//
// Each button plays the click sound and then raises its event when someone subscribed; `Hide`
// drops the subscribers of both result events, so a tap during the hide animation reaches nobody.
#include <memory>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel {
class ReceivedItem;
}

namespace Ornavel::UI::Window {

class AuthorizationWindow : public DefaultAnimationWindow {
public:
    Engine::Event<> onDontShowAgainButtonClicked;
    Engine::Event<> onReceiveButtonClicked;

    // Refused with the warning "Use another Show": this window needs its gift.
    void Show(bool animation) override;
    void Show(const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems, bool animation);
    void Hide(bool animation) override;

    Engine::GameObject* RewardContiner() const { return rewardContiner_.Get(); }
    Engine::Text* MessageText() const { return messageText_.Get(); }
    Engine::Button* DontShowAgainButton() const { return dontShowAgainButton_.Get(); }
    Engine::Button* ReceiveButton() const { return receiveButton_.Get(); }

    // The template "Windows/AuthorizationWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void DontShowAgainButton_OnClick();
    void ReceiveButton_OnClick();

    Engine::Ref<Engine::GameObject> rewardContiner_;
    Engine::Ref<Engine::Text> messageText_;
    Engine::Ref<Engine::Button> dontShowAgainButton_;
    Engine::Ref<Engine::Button> receiveButton_;
};

class PrivacyPolicyWindow : public DefaultAnimationWindow {
public:
    Engine::Event<> onOkButtonClicked;
    Engine::Event<> onPrivacyPolicyButtonClicked;

    void Hide(bool animation) override;

    Engine::Button* OkButton() const { return okButton_.Get(); }
    Engine::Button* PrivacyPolicyButton() const { return privacyPolicyButton_.Get(); }

    // The template "Windows/PrivacyPolicyWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void OkButton_OnClick();
    void PrivacyPolicyButton_OnClick();

    Engine::Ref<Engine::Button> okButton_;
    Engine::Ref<Engine::Button> privacyPolicyButton_;
};

}  // namespace Ornavel::UI::Window
