#pragma once
// The card of one player: level, nickname, world rating, flag, win streak, the ship in a live
// preview, the frame and a pop-up emotion. The card owns its frame and emotion views: it
// destroys them when it replaces them, and the emotion when it is disabled.
#include <memory>

#include "data/cosmetics/E_EmotionItemType.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Ornavel {
class PlayerInfo;
}  // namespace Ornavel

namespace Ornavel::UI {

class EmotionView;
class ShipRenderHandler;

class PlayerInfoView : public Engine::Behaviour {
public:
    // The emotion type that stands for none.
    static constexpr int kNoEmotionTypeId = 1;
    // The location the card's ship stands in.
    static constexpr int kPreviewLocationTypeId = 2;

    void Set(const PlayerInfo& playerInfo, ShipRenderHandler* shipRenderHandler);
    // Needs a ship preview (from the template or the other Set), and a card with its season and
    // ship; without them those parts are left as they are, with a warning.
    void Set(const PlayerInfo& playerInfo);
    // Binds the ship preview alone, for a card whose player is not known yet.
    void SetShipRenderHandler(ShipRenderHandler* shipRenderHandler);
    void SetFrame(int typeId);
    void SetEmotion(int typeId);
    void ShowEmotion(E_EmotionItemType emotionItemType);
    void HideEmotion();
    void SetShell(int typeId);
    void SetLocation(int typeId);
    void PlayDemoShooting();

    struct Parts {
        ShipRenderHandler* shipRenderHandler = nullptr;
        Engine::Text* levelText = nullptr;
        Engine::Image* flagIcon = nullptr;
        Engine::Text* nicknameText = nullptr;
        Engine::Text* ratingText = nullptr;
        Engine::GameObject* winStreakGO = nullptr;
        Engine::Text* winStreakText = nullptr;
        Engine::Text* shipNameText = nullptr;
        Engine::Transform* frameContainer = nullptr;
        Engine::Transform* emotionContainer = nullptr;
    };
    void SetParts(const Parts& parts);

    ShipRenderHandler* GetShipRenderHandler() const { return shipRenderHandler_.Get(); }
    int EmotionTypeId() const { return emotionTypeId_; }
    Engine::GameObject* FrameGO() const { return frameGO_.Get(); }
    EmotionView* GetEmotionView() const { return emotionView_.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<ShipRenderHandler> shipRenderHandler_;
    Engine::Ref<Engine::Text> levelText_;
    Engine::Ref<Engine::Image> flagIcon_;
    Engine::Ref<Engine::Text> nicknameText_;
    Engine::Ref<Engine::Text> ratingText_;
    Engine::Ref<Engine::GameObject> winStreakGO_;
    Engine::Ref<Engine::Text> winStreakText_;
    Engine::Ref<Engine::Text> shipNameText_;
    Engine::Ref<Engine::Transform> frameContainer_;
    Engine::Ref<Engine::Transform> emotionContainer_;
    int emotionTypeId_ = kNoEmotionTypeId;
    Engine::Ref<Engine::GameObject> frameGO_;
    Engine::Ref<EmotionView> emotionView_;
};

}  // namespace Ornavel::UI
