#pragma once
// The tab of one owned cosmetic: the item's picture, the new-item mark, the look of the previewed
// (active) tab and of the current (selected) item, and the select button, shown only on the
// previewed tab that is not the current item. The kind tabs differ only in the owned items they
// read; a tab whose item the player does not own is unavailable and hidden.
#include "data/stuff/E_ReceivedItemType.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/pages/ISelectableTabButton.h"
#include "ui/pages/TabButton.h"

namespace Engine {
class Button;
class GameObject;
class Transform;
}  // namespace Engine

namespace Ornavel::Menu::Customization {

class SelectableTabButton : public UI::TabButton, public UI::ISelectableTabButton {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Event<int> onSelectButtonClicked;

    struct Parts {
        Engine::Transform* bgContiner = nullptr;
        Engine::Button* selectButton = nullptr;
        Engine::GameObject* noticeGO = nullptr;
        Engine::GameObject* activeGO = nullptr;
        Engine::GameObject* selectGO = nullptr;
    };
    void SetParts(const Parts& parts);
    E_ReceivedItemType ReceivedItemType() const { return receivedItemType_; }
    void SetReceivedItemType(E_ReceivedItemType type) { receivedItemType_ = type; }

    Engine::Transform* BgContiner() const { return bgContiner_.Get(); }
    Engine::Button* SelectButton() const { return selectButton_.Get(); }
    Engine::GameObject* NoticeGO() const { return noticeGO_.Get(); }
    Engine::GameObject* ActiveGO() const { return activeGO_.Get(); }
    Engine::GameObject* SelectGO() const { return selectGO_.Get(); }
    int TypeId() const { return typeId_; }

    bool IsSelect() const override { return isSelect_; }
    // Stores the value and redraws, even when it does not change.
    void SetIsSelect(bool value) override;
    virtual void Init(int typeId);
    void ApplyState() override;
    void UpdateContent() override;
    void SelectButton_OnClick();

protected:
    void Start() override;
    // The kind tabs' part of UpdateContent: availability and the new-item mark from the owned item.
    void ShowOwned(bool owned, bool isNew);

private:
    Engine::Ref<Engine::Transform> bgContiner_;
    Engine::Ref<Engine::Button> selectButton_;
    Engine::Ref<Engine::GameObject> noticeGO_;
    Engine::Ref<Engine::GameObject> activeGO_;
    Engine::Ref<Engine::GameObject> selectGO_;
    E_ReceivedItemType receivedItemType_ = E_ReceivedItemType::Frame;
    bool isSelect_ = false;
    int typeId_ = 0;
};

class FrameTabButton : public SelectableTabButton {
public:
    void UpdateContent() override;
    static Engine::GameObject* CreateTemplate();
};

class ShellTabButton : public SelectableTabButton {
public:
    void UpdateContent() override;
    static Engine::GameObject* CreateTemplate();
};

class EmotionTabButton : public SelectableTabButton {
public:
    void UpdateContent() override;
    static Engine::GameObject* CreateTemplate();
};

class LocationTabButton : public SelectableTabButton {
public:
    void UpdateContent() override;
    static Engine::GameObject* CreateTemplate();
};

}  // namespace Ornavel::Menu::Customization
