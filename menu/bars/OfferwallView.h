#pragma once
// The button that opens the offerwall. It is usable only while the offerwall manager holds
// content; a press turns it off until the manager reports new content.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace Engine

namespace Ornavel::Menu {

class OfferwallView : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    void SetParts(Engine::Button* button, Engine::Image* stateImage,
                  std::shared_ptr<const Engine::Sprite> onStateSprite,
                  std::shared_ptr<const Engine::Sprite> offStateSprite);
    Engine::Button* GetButton() const { return button_.Get(); }
    Engine::Image* StateImage() const { return stateImage_.Get(); }

    void SetState(bool value);

    static Engine::GameObject* CreateTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Button_OnClick();
    void OfferwallManager_OnContentLoaded();

    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Image> stateImage_;
    std::shared_ptr<const Engine::Sprite> onStateSprite_;
    std::shared_ptr<const Engine::Sprite> offStateSprite_;
};

}  // namespace Ornavel::Menu
