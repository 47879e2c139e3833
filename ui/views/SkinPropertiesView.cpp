/*
 * Rebuilds a vertical list of skin properties at each call and shows a substitute object when
 * there are none.
 */
#include "ui/views/SkinPropertiesView.h"

#include "data/ships/SkinPropertyResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"

namespace Ornavel::Menu {

void SkinPropertiesView::SetParts(Engine::VerticalLayoutGroup* verticalLayoutGroup,
                                  Engine::GameObject* nonePropertiesGO) {
    verticalLayoutGroup_ = verticalLayoutGroup;
    nonePropertiesGO_ = nonePropertiesGO;
}

// Clears all children of the list object, so the substitute object must not be placed under it.
// Entries follow the vector's order, and duplicates are not merged.
void SkinPropertiesView::Set(const std::vector<E_SkinPropertyType>& skinPropertyTypes) {
    if (Engine::VerticalLayoutGroup* list = verticalLayoutGroup_.Get()) {
        Engine::GameObject* listObject = list->GetGameObject();
        // A destroyed child leaves the list at once, so the walk goes backwards.
        for (int i = listObject->GetChildCount() - 1; i >= 0; --i) {
            Engine::Destroy(listObject->GetChild(i));
        }
        for (const E_SkinPropertyType type : skinPropertyTypes) {
            // The result is not kept; the next call finds old entries as children of the list.
            SkinPropertyResources::GetSkinProperty(type, listObject->GetTransform());
        }
    }
    if (Engine::GameObject* none = nonePropertiesGO_.Get()) {
        // Depends on the input alone, so it works without a list too.
        none->SetActive(skinPropertyTypes.empty());
    }
}

}  // namespace Ornavel::Menu
