#pragma once
// A full-screen menu page left again with its back button. The back key goes through `Back()`,
// which presses the button, so key and press sound and behave alike; a page without a back
// button ignores the key.
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "ui/pages/IPageBackBehavior.h"
#include "ui/pages/Page.h"

namespace Ornavel::Menu {

class SinglePage : public UI::Page, public UI::IPageBackBehavior {
public:
    static constexpr const char* kBackSound = "Sounds/Click2";

    Engine::Button* BackButtonRef() const { return backButton_.Get(); }
    void SetBackButton(Engine::Button* button) { backButton_ = Engine::Ref<Engine::Button>(button); }

    void Back() override;
    virtual void BackButton_OnClick();

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Button> backButton_;
};

}  // namespace Ornavel::Menu
