#pragma once
// Texts, pictures, views and team colours of a battle event by type id. Every event type has its
// own content bundle "battle_event_types/battle_event_type_" + type id; the reward item views are
// built-in templates. A missing bundle, picture or template gives null; a template whose root
// lacks the expected component gives null with a warning, and its stray copy is destroyed.
//
// The view loaders place a new copy under `parent` at the local position (zero when not given)
// and scale (one when not given). The component classes of the boss ship, the team icon and the
// animated reward view belong to the match and the menu, so their loaders take the class as a
// template argument.
#include <memory>
#include <string>

#include "base/Log.h"
#include "data/stuff/ReceivedItem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/canvas/Color.h"

namespace Ornavel {

namespace UI {
class ReceivedItemView;
}  // namespace UI

class BattleEventResources {
public:
    static constexpr const char* BUNDLE_NAME = "battle_event_types/battle_event_type_";
    static constexpr const char* kReceivedItemViewPath = "BattleEvents/ReceivedItemView";
    static constexpr const char* kAnimationReceivedItemViewPathPrefix =
        "BattleEvents/AnimationReceivedItemView/AnimationReceivedItemView_";

    static constexpr Engine::Color kTeam1Color = Engine::Color::FromBytes(80, 201, 255, 255);
    static constexpr Engine::Color kTeam2Color = Engine::Color::FromBytes(255, 89, 89, 255);

    static std::string GetBundleName(int typeId);

    // Localized "battle_event_{0}_name", "battle_event_{0}_description" and
    // "battle_event_{0}_team_{1}_name".
    static std::string GetName(int typeId);
    static std::string GetDescription(int typeId);
    static std::string GetTeamName(int typeId, int teamId);

    static std::shared_ptr<const Engine::Sprite> GetBannerRegistrationSprite(int typeId);
    static std::shared_ptr<const Engine::Sprite> GetBannerFinishSprite(int typeId);
    static std::shared_ptr<const Engine::Sprite> GetRewardDifferentSprite(int typeId);
    // "BotLevelIcon_" + bot level.
    static std::shared_ptr<const Engine::Sprite> GetBotLevelIconSprite(int typeId, int botLevel);

    // The ship component of the type's "Boss" template, the boss of the event's matches, read
    // from the template's cached instance.
    template <class TShip>
    static TShip* GetShipTemplate(int typeId) {
        const std::shared_ptr<const Engine::Template> boss = GetTypeTemplate(typeId, "Boss");
        return boss ? boss->GetComponent<TShip>() : nullptr;
    }

    static Engine::GameObject* GetBannerPageGO(int typeId, Engine::Transform* parent);
    static Engine::GameObject* GetBannerPageGO(int typeId, Engine::Transform* parent,
                                               Engine::Vector3 position);
    static Engine::GameObject* GetBannerPageGO(int typeId, Engine::Transform* parent,
                                               Engine::Vector3 position, Engine::Vector3 scale);

    // The team icon component of a copy of the type's "TeamIconView_" + team id.
    template <class TView>
    static TView* GetTeamIconView(int typeId, int teamId, Engine::Transform* parent) {
        return GetTeamIconView<TView>(typeId, teamId, parent, Engine::Vector3(), Engine::Vector3::One());
    }
    template <class TView>
    static TView* GetTeamIconView(int typeId, int teamId, Engine::Transform* parent,
                                  Engine::Vector3 position) {
        return GetTeamIconView<TView>(typeId, teamId, parent, position, Engine::Vector3::One());
    }
    template <class TView>
    static TView* GetTeamIconView(int typeId, int teamId, Engine::Transform* parent, Engine::Vector3 position,
                                  Engine::Vector3 scale) {
        const std::string asset = "TeamIconView_" + std::to_string(teamId);
        return ComponentOf<TView>(Place(GetTypeTemplate(typeId, asset), parent, position, scale), asset);
    }

    // A copy of the built-in reward item view, showing the item. The view class belongs to the
    // UI above this area: the caller's code makes the view type complete.
    template <class TView = UI::ReceivedItemView>
    static TView* LoadReceivedItemView(const ReceivedItem& item, Engine::Transform* parent) {
        return LoadReceivedItemView<TView>(item, parent, Engine::Vector3(), Engine::Vector3::One());
    }
    template <class TView = UI::ReceivedItemView>
    static TView* LoadReceivedItemView(const ReceivedItem& item, Engine::Transform* parent,
                                       Engine::Vector3 position) {
        return LoadReceivedItemView<TView>(item, parent, position, Engine::Vector3::One());
    }
    template <class TView = UI::ReceivedItemView>
    static TView* LoadReceivedItemView(const ReceivedItem& item, Engine::Transform* parent,
                                       Engine::Vector3 position, Engine::Vector3 scale) {
        TView* view = ComponentOf<TView>(Place(LoadBuiltIn(kReceivedItemViewPath), parent, position, scale),
                                         kReceivedItemViewPath);
        if (view != nullptr) {
            view->Set(item);
        }
        return view;
    }

    // A copy of the built-in animated view of the item's kind number and type id, showing it.
    template <class TView>
    static TView* LoadAnimationReceivedItemView(const ReceivedItem& item, Engine::Transform* parent) {
        return LoadAnimationReceivedItemView<TView>(item, parent, Engine::Vector3(), Engine::Vector3::One());
    }
    template <class TView>
    static TView* LoadAnimationReceivedItemView(const ReceivedItem& item, Engine::Transform* parent,
                                                Engine::Vector3 position) {
        return LoadAnimationReceivedItemView<TView>(item, parent, position, Engine::Vector3::One());
    }
    template <class TView>
    static TView* LoadAnimationReceivedItemView(const ReceivedItem& item, Engine::Transform* parent,
                                                Engine::Vector3 position, Engine::Vector3 scale) {
        const std::string path = GetAnimationReceivedItemViewPath(item);
        TView* view = ComponentOf<TView>(Place(LoadBuiltIn(path), parent, position, scale), path);
        if (view != nullptr) {
            view->Set(item);
        }
        return view;
    }
    // "BattleEvents/AnimationReceivedItemView/AnimationReceivedItemView_{kind}_{type id}".
    static std::string GetAnimationReceivedItemViewPath(const ReceivedItem& item);

    // Teams 1 and 2 have colours; any other team is white, with a warning.
    static Engine::Color GetTeamColor(int teamId);

private:
    static std::shared_ptr<const Engine::Template> GetTypeTemplate(int typeId, const std::string& asset);
    static std::shared_ptr<const Engine::Template> LoadBuiltIn(const std::string& path);
    static Engine::GameObject* Place(const std::shared_ptr<const Engine::Template>& source,
                                     Engine::Transform* parent, Engine::Vector3 position,
                                     Engine::Vector3 scale);

    template <class TComponent>
    static TComponent* ComponentOf(Engine::GameObject* copy, const std::string& what) {
        if (copy == nullptr) {
            return nullptr;
        }
        auto* component = copy->GetComponent<TComponent>();
        if (component == nullptr) {
            Base::Log::Warning("BattleEventResources", "No view component on " + what);
            Engine::Destroy(copy);
        }
        return component;
    }
};

}  // namespace Ornavel
