#pragma once
// The animated chest of the chest opening window: a skeletal chest in the skin of its chest type
// ("skin_" + type id) playing its show clip, then the open clip at the first reveal and the jump
// clip at each later one, each followed by the looping idle clip. It owns the large card of the
// item on show (destroyed at the next reveal and at the summary) and makes the summary cells.
//
// The clips and the particle event are named in the template. A clip that the skeleton data lacks
// counts as completed at once (with the skeleton's warning), so neither the reveal nor a card's
// count-up waits for a clip that cannot end.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/stuff/ReceivedItem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Template.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
class SkeletonAnimation;
class Transform;
class TrackEntry;
struct SkeletonEventData;
}  // namespace Engine

namespace Ornavel::UI::Window::OpenChest {

class BaseAnimationReceivedItemView;

class ChestView : public Engine::Behaviour {
public:
    static constexpr const char* kSkeletonDataPath = "Skeletons/Chest";
    static constexpr const char* kSkinPrefix = "skin_";

    ChestView();

    void Show(int chestTypeId);
    void Hide();
    void ShowItem(const std::shared_ptr<ReceivedItem>& receivedItem);
    void ShowAllItems(const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems);

    // True from Show until the show clip has completed or the first item is revealed.
    bool CanWaitAnimation() const { return canWaitAnimation_; }
    bool IsOpen() const { return isOpen_; }
    BaseAnimationReceivedItemView* ReceivedItemView() const { return receivedItemView_.Get(); }
    Engine::SkeletonAnimation* SkeletonGraphic() const { return skeletonGraphic_.Get(); }
    Engine::GameObject* ParticleGO() const { return particleGO_.Get(); }
    Engine::Transform* ItemContiner() const { return itemContiner_.Get(); }
    const std::map<int, std::vector<Engine::Vector3>>& SmallItemPositions() const {
        return smallItemPositions_;
    }

    // Template wiring.
    struct Clips {
        std::string showAnimation;
        std::string openAnimation;
        std::string jumpAnimation;
        std::string idleAnimation;
        std::string showParticleEventName;
    };
    const Clips& GetClips() const { return clips_; }
    void SetClips(Clips clips) { clips_ = std::move(clips); }
    struct Templates {
        std::shared_ptr<const Engine::Template> animationReceivedItemView;
        std::shared_ptr<const Engine::Template> skinAnimationReceivedItemView;
        std::shared_ptr<const Engine::Template> smallAnimationReceivedItemView;
    };
    void SetTemplates(Templates templates) { templates_ = std::move(templates); }
    void SetParts(Engine::SkeletonAnimation* skeletonGraphic, Engine::Transform* itemContiner,
                  Engine::GameObject* particleGO);

    // Editor checks of the skeleton's skins and clips; nothing in the game calls them.
    void Test_SetFirstSkin();
    void Test_SetSecondSkin();
    void Test_SetThirdSkin();
    void Test_showAnimation();
    void Test_openAnimation();
    void Test_jumpAnimation();
    void Test_idleAnimation();

    // The chest: skeleton, particles and item container; the card and cell templates are the
    // registered ones.
    static ChestView* Create(Engine::GameObject* parent);
    // The card and cell templates, under "OpenChest/".
    static void RegisterTemplates();

private:
    void OnAnimationEvent(const Engine::TrackEntry& entry, const Engine::SkeletonEventData& event);
    void OnAnimationComplete(const Engine::TrackEntry& entry);
    // Plays a clip once on track 0; false when the skeleton cannot play it.
    bool PlayOnce(const std::string& clip);
    void ClearItem();
    void StartCardAnimation();
    // Scale zero for one frame, so nothing is drawn before its first pose and layout.
    void HideForOneFrame(Engine::Transform* transform);
    Engine::Routine ShowAfterOneFrame(Engine::Ref<Engine::Transform> transform);

    Engine::Ref<Engine::SkeletonAnimation> skeletonGraphic_;
    Engine::Ref<Engine::Transform> itemContiner_;
    Engine::Ref<Engine::GameObject> particleGO_;
    Clips clips_;
    Templates templates_;
    std::map<int, std::vector<Engine::Vector3>> smallItemPositions_;
    bool isOpen_ = false;
    bool canWaitAnimation_ = false;
    bool subscribed_ = false;
    Engine::Ref<BaseAnimationReceivedItemView> receivedItemView_;
};

}  // namespace Ornavel::UI::Window::OpenChest
