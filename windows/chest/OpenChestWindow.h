#pragma once
// Opens one chest on the game server and reveals its items one tap of Next at a time (skins
// first), then shows them all with OK. The window books nothing: on `onOkButtonClicked` the opener
// hides it and, when `ReceivedItems` holds a reply, books the chest with
// `DataManager::OpenChest(chest type id, items)`.
//
// `ReceivedItems` is empty (no value) until the server has answered and stays so after a failed
// request, so a chest opened without items (an empty list) is still booked and a failed opening
// never is. A failure shows the error window; once it is closed the window hides itself with
// animation and never raises `onOkButtonClicked`.
//
// The window must be shown with animation: the chest appears, and the request starts, at the
// end of the show animation. No loading window is shown while the request runs.
#include <memory>
#include <optional>
#include <vector>

#include "data/stuff/ReceivedItem.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/windowing/OpaqueAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Window {

namespace OpenChest {
class ChestView;
}  // namespace OpenChest

class OpenChestWindow : public OpaqueAnimationWindow {
public:
    using Items = std::vector<std::shared_ptr<ReceivedItem>>;

    // The player pressed OK on the summary.
    Engine::Event<> onOkButtonClicked;

    // Refused with the warning "Use another Show": the window needs its chest.
    void Show(bool animation) override;
    void Show(int chestTypeId, bool animation);
    // The items already known: no request is made.
    void Show(int chestTypeId, Items receivedItems, bool animation);
    // Drops the subscribers of onOkButtonClicked.
    void Hide(bool animation) override;
    void OnEndShowAnimation() override;

    // The opened chest's items in reveal order, skins first; no value until the server answered.
    const std::optional<Items>& ReceivedItems() const { return receivedItems_; }
    int ChestTypeId() const { return chestTypeId_; }

    OpenChest::ChestView* GetChestView() const { return chestView_.Get(); }
    Engine::Button* NextButton() const { return nextButton_.Get(); }
    Engine::Button* OkButton() const { return okButton_.Get(); }
    Engine::Text* CountText() const { return countText_.Get(); }
    Engine::GameObject* CountGO() const { return countGO_.Get(); }

    // Skin rewards first, each group in its given order.
    static Items SkinsFirst(Items receivedItems);

    // The template "Windows/OpenChestWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void Prepare(int chestTypeId);
    Engine::Routine RequestRoutine();
    void Reveal(Items receivedItems);
    Engine::Routine RevealRoutine();
    void NextButton_OnClick();
    void OkButton_OnClick();

    Engine::Ref<OpenChest::ChestView> chestView_;
    Engine::Ref<Engine::Button> nextButton_;
    Engine::Ref<Engine::Button> okButton_;
    Engine::Ref<Engine::Text> countText_;
    Engine::Ref<Engine::GameObject> countGO_;
    int chestTypeId_ = 0;
    std::optional<Items> receivedItems_;
    Engine::Ref<ErrorWindow> errorWindow_;
    bool chestShown_ = false;
    bool nextClicked_ = false;
};

}  // namespace Ornavel::UI::Window
