#pragma once
// One tab of the store: a vertical list of product group views. Every cell's buy button ends in
// the buy dispatch here, which picks the road by the product's group and price: a rewarded
// advert, a pass window, the customisation preview, a purchase, the not-enough prompt or a
// confirmation. The store jump centres the view kept under a product group.
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "data/store/E_ProductGroup.h"
#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/pages/Page.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel {
class Product;
class ReceivedItem;
namespace Services {
class StorePurchase;
}  // namespace Services
namespace UI {
class ShipRenderHandler;
}  // namespace UI
}  // namespace Ornavel

namespace Ornavel::Menu::Store {

class GroupView;

class StorePage : public UI::Page {
public:
    // The type of "user/ads_watched" for the first daily offer.
    static constexpr int kFirstDailyOfferAdsWatchedType = 3;
    static constexpr const char* kDailyAdsPlacement = "DailyFreeChest_{0}";

    // The group views by the product group under which each can be jumped to, in list order; a
    // view may show more groups than its key.
    using GroupViewMap = Base::OrderedMap<E_ProductGroup, Engine::Ref<GroupView>>;

    const GroupViewMap& GroupViews() const { return groupViews_; }
    void SetGroupViews(GroupViewMap groupViews) { groupViews_ = std::move(groupViews); }
    Engine::ScrollRect* ScrollRect() const { return scrollRect_.Get(); }
    void SetScrollRect(Engine::ScrollRect* scrollRect) {
        scrollRect_ = Engine::Ref<Engine::ScrollRect>(scrollRect);
    }
    UI::ShipRenderHandler* ShipRenderHandler() const { return shipRenderHandler_.Get(); }
    void SetShipRenderHandler(UI::ShipRenderHandler* handler);

    // Builds every group view from the catalogue and listens to its buy clicks.
    void Init() override;
    void Show() override;
    // Recomputes the hard-currency sale in force, then refreshes every group view.
    void UpdateContent() override;

    bool ContainsProductGroup(E_ProductGroup productGroup) const;
    // Centres the group's view after one frame, once the list is laid out; a group this page does
    // not hold leaves the scroll where it is.
    void ScrollTo(E_ProductGroup productGroup);
    Engine::Routine ScrollToCoroutine(E_ProductGroup productGroup);

    // The buy dispatch for the product of that id.
    void GroupView_OnBuyProductClicked(int key);
    void BuyProduct(const std::shared_ptr<Product>& product);
    // The "user/ads_watched" report of a first daily offer, then its purchase.
    Engine::Routine SendAdsWatched(std::shared_ptr<Product> product);

    // The prompt that the player lacks that stuff; the menu opens the store at the window's
    // group on OK.
    static void ShowStoreTransitWindow(E_StuffTypeId stuffTypeId);
    // "DailyFreeChest_" + the product's sort, followed by the player's test group.
    static std::string DailyAdsPlacement(int sort, int testGroup);

    // A tab page named `name` whose list holds one group view template per entry, each kept under
    // its group.
    struct GroupViewEntry {
        E_ProductGroup key;
        std::string templatePath;
    };
    static Engine::GameObject* CreateTemplate(const std::string& name,
                                              std::initializer_list<GroupViewEntry> views);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DataManager_OnProductBuy(std::shared_ptr<Product> product, int count,
                                  const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems,
                                  std::shared_ptr<Services::StorePurchase> purchase);
    void DataManager_OnStuffChanged(E_StuffTypeId stuffTypeId, int count);
    void ShowBattleSeasonInfoWindow();
    void ShowBattleSeasonSaleInfoWindow();
    void ShowCustomizationPreview(const std::shared_ptr<Product>& product);
    void ShowConfirmation(const std::shared_ptr<Product>& product);
    void WatchAds(const std::shared_ptr<Product>& product);

    GroupViewMap groupViews_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    Engine::Ref<UI::ShipRenderHandler> shipRenderHandler_;
};

}  // namespace Ornavel::Menu::Store
