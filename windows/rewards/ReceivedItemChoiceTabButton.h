#pragma once
// One option of the reward choice window: the reward's icon and name, with a mark while it is
// the chosen tab.
#include <memory>

#include "engine/scene/Ref.h"
#include "ui/pages/TabButton.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
class ReceivedItem;
}

namespace Ornavel::UI::Window::SelectDraft {

class ReceivedItemChoiceTabButton : public TabButton {
public:
    void Set(int id, std::shared_ptr<ReceivedItem> receivedItem);
    void ApplyState() override;

    int Id() const { return id_; }
    const std::shared_ptr<ReceivedItem>& GetReceivedItem() const { return receivedItem_; }
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::GameObject* SelectGO() const { return selectGO_.Get(); }

    // A tab with its icon, name and selection mark.
    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::GameObject> selectGO_;
    int id_ = 0;
    std::shared_ptr<ReceivedItem> receivedItem_;
};

}  // namespace Ornavel::UI::Window::SelectDraft
