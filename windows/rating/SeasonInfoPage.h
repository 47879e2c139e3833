#pragma once
// The season page of the world rating: one row per rank that has rewards (separated by lines,
// in the season's order) and the time left in the season, counted down while the page shows.
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "ui/pages/Page.h"

namespace Engine {
class GameObject;
class ScrollRect;
class Template;
class Text;
}  // namespace Engine

namespace Ornavel::Core {
class Timer;
}

namespace Ornavel::UI::Window::Rating {

class SeasonInfoPage : public Page {
public:
    SeasonInfoPage();
    ~SeasonInfoPage() override;

    void Init() override;
    void Show() override;
    void Hide() override;

    Engine::Text* SeasonDateEndText() const { return seasonDateEndText_.Get(); }
    Engine::ScrollRect* ScrollRect() const { return scrollRect_.Get(); }
    const Core::Timer* GetTimer() const { return timer_.get(); }

    static SeasonInfoPage* Create(Engine::GameObject* parent, Engine::Vector2 size);

private:
    std::shared_ptr<const Engine::Template> rankRewardViewTemplate_;
    std::shared_ptr<const Engine::Template> separatorTemplate_;
    Engine::Ref<Engine::Text> seasonDateEndText_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::UI::Window::Rating
