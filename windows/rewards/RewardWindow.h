#pragma once
// Up to six granted items in fixed layouts, each on a glow, under a title and a message, with a
// button to the customization page when a cosmetic item is among them and the opener allows it.
// It always shows with its show animation, whose event plays "Sounds/Reward". Opener: load,
// subscribe the close request (hide with animation), typed show, wait while active; the menu
// shell also answers `onCustomizationButtonClicked`.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/stuff/E_ReceivedItemType.h"
#include "data/stuff/ReceivedItem.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/math/Vector3.h"
#include "ui/windowing/OpaqueAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Ornavel::UI::Window {

class RewardWindow : public OpaqueAnimationWindow {
public:
    static constexpr int REWARDS_MAX = 6;
    static constexpr const char* kGlowTemplatePath = "Rewards/RewardGlow";
    static constexpr const char* kRewardSound = "Sounds/Reward";

    Engine::Event<E_ReceivedItemType> onCustomizationButtonClicked;

    RewardWindow();

    // Refused with the warning "Use another Show".
    void Show(bool animation) override;
    // 0 or more than six items log "Not key in itemPositions: " with the count and show the
    // title and message only.
    void Show(const std::string& title, const std::string& message,
              const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems,
              bool customizationButtonEnable);
    void Show(const std::string& title, const std::string& message,
              const std::shared_ptr<ReceivedItem>& receivedItem, bool customizationButtonEnable);
    // Drops the subscribers of onCustomizationButtonClicked.
    void Hide(bool animation) override;
    // Called by the show animation's event.
    void OnPlaySound();

    Engine::Text* TitleText() const { return titleText_.Get(); }
    Engine::Text* MessageText() const { return messageText_.Get(); }
    Engine::Transform* Content() const { return content_.Get(); }
    Engine::Button* CustomizationButton() const { return customizationButton_.Get(); }
    E_ReceivedItemType CustomizationReceivedItemType() const { return customizationReceivedItemType_; }
    const std::map<int, Engine::Vector3>& ItemScales() const { return itemScales_; }
    const std::map<int, std::vector<Engine::Vector3>>& ItemPositions() const { return itemPositions_; }

    static Engine::GameObject* CreateTemplate();
    // The glow behind each item.
    static Engine::GameObject* CreateGlowTemplate();
    static void RegisterTemplates();

protected:
    void Start() override;

private:
    void CustomizationButton_OnClick();

    Engine::Ref<Engine::Text> titleText_;
    Engine::Ref<Engine::Text> messageText_;
    Engine::Ref<Engine::Transform> content_;
    Engine::Ref<Engine::Button> customizationButton_;
    std::shared_ptr<const Engine::Template> glowTemplate_;
    std::map<int, Engine::Vector3> itemScales_;
    std::map<int, std::vector<Engine::Vector3>> itemPositions_;
    E_ReceivedItemType customizationReceivedItemType_ = E_ReceivedItemType::Frame;
};

}  // namespace Ornavel::UI::Window
