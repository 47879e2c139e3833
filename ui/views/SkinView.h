#pragma once
// The skin card shared by the skins page's tabs, the player profile and the chest opening: the
// rarity's background, the skin's name in the rarity's colour, its small picture at native size,
// and, when the card has a properties list, one badge per property. It only draws what it is
// given; pictures missing from their bundle leave the image empty.
#include <vector>

#include "data/ships/E_SkinPropertyType.h"
#include "data/ships/E_SkinRarity.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
class Skin;
}  // namespace Ornavel

namespace Ornavel::Menu {

class SkinPropertiesView;

class SkinView : public Engine::Behaviour {
public:
    void Set(int skinTypeId, E_SkinRarity skinRarity,
             const std::vector<E_SkinPropertyType>& skinPropertyTypes);
    void Set(const Skin& skin);

    Engine::Image* BgImage() const { return bgImage_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    SkinPropertiesView* GetSkinPropertiesView() const { return skinPropertiesView_.Get(); }
    // The properties view may be null: such a card shows background, name and icon only.
    void SetParts(Engine::Image* bgImage, Engine::Text* nameText, Engine::Image* iconImage,
                  SkinPropertiesView* skinPropertiesView);

    // A card with every part under `parent`; with `withProperties` it has a properties list too.
    static SkinView* Create(Engine::GameObject* parent, bool withProperties);

private:
    Engine::Ref<Engine::Image> bgImage_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<SkinPropertiesView> skinPropertiesView_;
};

}  // namespace Ornavel::Menu
