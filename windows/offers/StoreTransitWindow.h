#pragma once
// Tells the player that something is missing and offers the store at the group that sells it.
// OK raises `onOkButtonClicked` after the click sound; the menu's handler opens the store at
// `ProductGroup`.
#include <string>

#include "data/store/E_ProductGroup.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Window {

class StoreTransitWindow : public DefaultAnimationWindow {
public:
    Engine::Event<> onOkButtonClicked;

    // Refused with the warning "Use another Show": this window needs its texts and group.
    void Show(bool animation) override;
    void Show(const std::string& title, const std::string& message, E_ProductGroup productGroup,
              bool animation);
    void Hide(bool animation) override;

    E_ProductGroup ProductGroup() const { return productGroup_; }
    void SetProductGroup(E_ProductGroup value) { productGroup_ = value; }

    Engine::Text* TitleText() const { return titleText_.Get(); }
    Engine::Text* MessageText() const { return messageText_.Get(); }
    Engine::Button* OkButton() const { return okButton_.Get(); }

    // The template "Windows/StoreTransitWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void OkButton_OnClick();

    Engine::Ref<Engine::Text> titleText_;
    Engine::Ref<Engine::Text> messageText_;
    Engine::Ref<Engine::Button> okButton_;
    E_ProductGroup productGroup_ = E_ProductGroup::Hidden;
};

}  // namespace Ornavel::UI::Window
