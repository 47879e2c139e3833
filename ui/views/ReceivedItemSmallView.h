#pragma once
// Compact lines of price and reward lists: an icon at native size and a plain count ("0" and
// "-3" as written), and a row of them for several items.
#include <memory>
#include <vector>

#include "data/stuff/ReceivedItem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Template;
class Text;
class Transform;
}  // namespace Engine

namespace Ornavel::UI {

class ReceivedItemSmallView : public Engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "ReceivedItemViews/ReceivedItemSmallView";

    void Set(const ReceivedItem& item);

    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Text* CountText() const { return countText_.Get(); }
    void SetParts(Engine::Image* iconImage, Engine::Text* countText);

    // The built-in template: an icon with its count to the right.
    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Text> countText_;
};

// The first item goes to the small view placed in the template; every further item gets a new
// small view under the container, made again at each `Set`. The engine copies templates, not
// live objects, so the extra views are made from the small view's template (the built-in one
// unless the owner gives another).
class ReceivedItemGroupSmallView : public Engine::Behaviour {
public:
    // `items` must not be empty.
    void Set(const std::vector<std::shared_ptr<ReceivedItem>>& items);

    ReceivedItemSmallView* FirstReceivedItemSmallView() const { return firstReceivedItemSmallView_.Get(); }
    const std::vector<Engine::Ref<ReceivedItemSmallView>>& ExtraReceivedItemSmallViews() const {
        return extraReceivedItemSmallViews_;
    }
    void SetParts(ReceivedItemSmallView* first, Engine::Transform* container);
    void SetSmallViewTemplate(std::shared_ptr<const Engine::Template> smallViewTemplate);

private:
    Engine::Ref<ReceivedItemSmallView> firstReceivedItemSmallView_;
    Engine::Ref<Engine::Transform> container_;
    std::vector<Engine::Ref<ReceivedItemSmallView>> extraReceivedItemSmallViews_;
    std::shared_ptr<const Engine::Template> smallViewTemplate_;
};

}  // namespace Ornavel::UI
