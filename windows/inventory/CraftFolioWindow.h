#pragma once
// The folio crafting window of one ship class: a tab per folio that serves the class (in the
// catalogue's sort order), a tooltip under the folio on show, and that folio's ingredients with
// have/need figures (by stuff id, highest first). Craft buys one folio from the server at its
// buy price, under the loading window; on success the purchase is booked in the data store and
// the window refreshes and stays open for further crafts, on a refusal an error window shows and
// nothing changes. Craft is locked while an ingredient is short or no folio is on show. The
// window has no result events: its opener hides it on the close request and refreshes its page.
#include <memory>
#include <vector>

#include "base/OrderedMap.h"
#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Template;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Window {

namespace SelectDraft {
class CraftStuffTabButton;
}
namespace CraftFolio {
class PriceStuffView;
}

class CraftFolioWindow : public DefaultAnimationWindow {
public:
    static constexpr float ARROW_OFFSET_Y = -7.5f;

    CraftFolioWindow();
    ~CraftFolioWindow() override;

    // Refused with the warning "Use another Show": this window needs its ship class.
    void Show(bool animation) override;
    // None (0) as the folio opens with no tab on and no ingredients.
    void Show(int shipTypeId, E_StuffTypeId selectedStuffTypeId, bool animation);
    // Refreshes every tab, every ingredient line and the craft button from the data store.
    void UpdateContent();

    E_StuffTypeId SelectedStuffTypeId() const { return selectedStuffTypeId_; }
    const std::vector<Engine::Ref<CraftFolio::PriceStuffView>>& PriceStuffViews() const {
        return priceStuffViews_;
    }
    const Base::OrderedMap<E_StuffTypeId, Engine::Ref<SelectDraft::CraftStuffTabButton>>&
    CraftStuffTabButtons() const {
        return craftStuffTabButtons_;
    }
    Engine::RectTransform* StuffGroup() const { return stuffGroup_.Get(); }
    Engine::RectTransform* PriceStuffGroup() const { return priceStuffGroup_.Get(); }
    Engine::Button* CraftButton() const { return craftButton_.Get(); }
    Engine::RectTransform* TooltipTransform() const { return tooltipTransform_.Get(); }
    Engine::RectTransform* ArrowTransform() const { return arrowTransform_.Get(); }
    Engine::Text* TooltipTitleText() const { return tooltipTitleText_.Get(); }
    Engine::Text* TooltipDescriptionText() const { return tooltipDescriptionText_.Get(); }

    // The template "Windows/CraftFolioWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void SelectStuff(E_StuffTypeId stuffTypeId);
    void ShowStuffPrice(E_StuffTypeId stuffTypeId);
    void UpdateTooltip(Engine::Vector3 targetPosition, Engine::Vector2 targetSize);
    void CraftButton_OnClick();
    Engine::Routine Crafting(E_StuffTypeId stuffTypeId);

    std::shared_ptr<const Engine::Template> stuffTabButtonTemplate_;
    std::shared_ptr<const Engine::Template> priceStuffViewTemplate_;
    Engine::Ref<Engine::RectTransform> stuffGroup_;
    Engine::Ref<Engine::RectTransform> priceStuffGroup_;
    Engine::Ref<Engine::Button> craftButton_;
    Engine::Ref<Engine::RectTransform> tooltipTransform_;
    Engine::Ref<Engine::RectTransform> arrowTransform_;
    Engine::Ref<Engine::Text> tooltipTitleText_;
    Engine::Ref<Engine::Text> tooltipDescriptionText_;
    E_StuffTypeId selectedStuffTypeId_ = E_StuffTypeId::None;
    std::vector<Engine::Ref<CraftFolio::PriceStuffView>> priceStuffViews_;
    Base::OrderedMap<E_StuffTypeId, Engine::Ref<SelectDraft::CraftStuffTabButton>> craftStuffTabButtons_;
};

}  // namespace Ornavel::UI::Window
