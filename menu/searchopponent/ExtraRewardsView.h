#pragma once
// The extra reward the server attaches to a pairing: the first item's icon, with its count only
// when there is more than one of it.
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
class ReceivedItem;
}  // namespace Ornavel

namespace Ornavel::Menu::SearchOpponent {

class ExtraRewardsView : public Engine::Behaviour {
public:
    // An empty list changes nothing.
    void Set(const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems);

    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Text* CountText() const { return countText_.Get(); }
    void SetParts(Engine::Image* iconImage, Engine::Text* countText);

    // A hidden view named "ExtraRewardsView" under `parent`.
    static ExtraRewardsView* Create(Engine::GameObject* parent);

private:
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Text> countText_;
};

}  // namespace Ornavel::Menu::SearchOpponent
