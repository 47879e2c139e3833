#pragma once
// What the rows of both rating lists share: the button that reports the row's alias, the row
// and place-badge backgrounds, the place, nickname and online marker, and the sprites the
// backgrounds choose from. The world and battle event rows add their own figures.
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Window::Rating {

class UserPlaceViewBase : public Engine::Behaviour {
public:
    // The row's alias; after the click sound.
    Engine::Event<std::string> onClicked;

    Engine::Button* Button() const { return button_.Get(); }
    Engine::Image* BgImage() const { return bgImage_.Get(); }
    Engine::Image* PlaceBgImage() const { return placeBgImage_.Get(); }
    Engine::Text* PlaceText() const { return placeText_.Get(); }
    Engine::Text* NicknameText() const { return nicknameText_.Get(); }
    Engine::GameObject* OnlineGO() const { return onlineGO_.Get(); }
    const std::string& Alias() const { return alias_; }

    // The signed-in player's alias; empty without his record.
    static std::string PlayerAlias();

protected:
    void Start() override;
    // Place, nickname, online marker and badge (places 1 to 3 only).
    void SetCommon(int place, const std::string& alias, const std::string& nickname, bool isOnline);
    void SetBackground(const std::shared_ptr<const Engine::Sprite>& sprite);

    // The shared parts of a row whose root is `button` (a 900 x 110 line); the sprites are named
    // after `name`.
    static void CreateParts(UserPlaceViewBase* view, Engine::Button* button, const std::string& name);

    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Image> bgImage_;
    Engine::Ref<Engine::Image> placeBgImage_;
    Engine::Ref<Engine::Text> placeText_;
    Engine::Ref<Engine::Text> nicknameText_;
    Engine::Ref<Engine::GameObject> onlineGO_;

public:
    std::shared_ptr<const Engine::Sprite> normalFirstBgSprite;
    std::shared_ptr<const Engine::Sprite> normalBgSprite;
    std::shared_ptr<const Engine::Sprite> selfBgSprite;
    std::shared_ptr<const Engine::Sprite> placeBgSprite1;
    std::shared_ptr<const Engine::Sprite> placeBgSprite2;
    std::shared_ptr<const Engine::Sprite> placeBgSprite3;

private:
    void Button_OnClick();

    std::string alias_;
};

}  // namespace Ornavel::UI::Window::Rating
