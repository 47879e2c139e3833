#pragma once
// A new season rank: its emblem, name and experience reward, and the increase over the reward of
// the rank below when the season has one. "Sounds/Reward" plays at the show animation's event.
#include <memory>

#include "data/seasons/Season.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/OpaqueAnimationWindow.h"

namespace Engine {
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Ornavel::UI::Window {

class RankChangeWindow : public OpaqueAnimationWindow {
public:
    RankChangeWindow();

    // Refused with the warning "Use another Show".
    void Show(bool animation) override;
    void Show(const std::shared_ptr<Rank>& rank, bool animation);
    void OnPlaySound();

    Engine::Transform* RankContainer() const { return rankContainer_.Get(); }
    Engine::Text* RankNameText() const { return rankNameText_.Get(); }
    Engine::Text* ExpText() const { return expText_.Get(); }
    Engine::Text* AddExpText() const { return addExpText_.Get(); }

    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::Transform> rankContainer_;
    Engine::Ref<Engine::Text> rankNameText_;
    Engine::Ref<Engine::Text> expText_;
    Engine::Ref<Engine::Text> addExpText_;
};

}  // namespace Ornavel::UI::Window
