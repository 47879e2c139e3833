#pragma once
// The home page's special offer: its button while the offer runs, the offer window on a tap, the
// purchase from that window. The button goes when the offer itself is bought; buying any other
// product leaves it.
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Ornavel {
class Product;
class ReceivedItem;
namespace Services {
class StorePurchase;
}
}  // namespace Ornavel

namespace Ornavel::Menu {

class SpecialOfferView;

class SpecialOfferHandler : public Engine::Behaviour {
public:
    SpecialOfferView* GetSpecialOfferView() const { return specialOfferView_.Get(); }
    void SetSpecialOfferView(SpecialOfferView* view);

    void ShowView();
    void HideView();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SpecialOfferView_OnShowButtonClick();
    void DataManager_OnProductBuy(std::shared_ptr<Product> product, int count,
                                  const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems,
                                  std::shared_ptr<Services::StorePurchase> purchaseEventArgs);

    Engine::Ref<SpecialOfferView> specialOfferView_;
    Engine::Ref<SpecialOfferView> subscribedView_;
};

}  // namespace Ornavel::Menu
