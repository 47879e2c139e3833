#pragma once
// Texts, pictures and views of store products. Views and pictures come from the content bundles
// "products/...", names and section titles from the current language (a missing text shows its
// key). A bundle that is not loaded or lacks the asset gives nothing, never a half-built view.
#include <memory>
#include <string>

#include "data/store/E_HardCurrencyDiscountType.h"
#include "data/store/E_ProductGroup.h"
#include "data/store/Product.h"
#include "data/stuff/E_StuffTypeId.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/math/Vector3.h"

namespace Ornavel {

namespace UI {
class ProductView;
}

class ProductResources {
public:
    static constexpr const char* MAIN_BUNDLE_NAME = "products/main_products";
    static constexpr const char* UNIQUE_BUNDLE_NAME = "products/unique_products";
    static constexpr const char* DAILY_OFFER_BUNDLE_NAME = "products/daily_offer_products";
    static constexpr const char* SPECIAL_BUNDLE_PREFIX = "products/special_product_";
    // The badge a free product's view carries, bound to the advert offer's notice kind.
    static constexpr const char* FREE_BADGE_TEMPLATE = "UI/NoticeView";
    static constexpr float FREE_BADGE_OFFSET = -33.5f;

    // The bundle and template of a product's view, chosen by its group.
    struct ViewSource {
        std::string bundle;
        std::string asset;
    };
    static ViewSource GetViewSource(const Product& product);

    static std::string GetGroupName(E_ProductGroup group);
    static std::string GetHardCurrencyDiscountName(E_HardCurrencyDiscountType type);
    // A skin product by its first item's skin, a customization by its first item, any other by
    // "product_name_" + id.
    static std::string GetName(const Product& product);
    static std::shared_ptr<const Engine::Sprite> GetStickerSprite(int spriteId);
    static std::shared_ptr<const Engine::Sprite> GetBgSpriteWithRarity(int rarity);

    // The product's view under the parent, placed, scaled and given the product; null when the
    // template is missing or carries no ProductView (the stray copy is destroyed). A free
    // product's view gets the badge of the advert offer at its top right corner. The view class
    // belongs to the UI above this area: the caller's code makes the view type complete.
    template <class TView = UI::ProductView>
    static TView* LoadProductView(const std::shared_ptr<Product>& product, Engine::Transform* parent,
                                  Engine::Vector3 position = Engine::Vector3(),
                                  Engine::Vector3 scale = Engine::Vector3::One()) {
        if (product == nullptr) {
            return nullptr;
        }
        const ViewSource source = GetViewSource(*product);
        TView* view = PlaceView<TView>(product, source.bundle, source.asset, parent, position, scale);
        if (view != nullptr && product->IsFree()) {
            view->AttachFreeBadge();
        }
        return view;
    }
    // Starter packs only: "ShortProductView_" + id; null for any other group.
    template <class TView = UI::ProductView>
    static TView* LoadProductShortView(const std::shared_ptr<Product>& product, Engine::Transform* parent,
                                       Engine::Vector3 position, Engine::Vector3 scale) {
        if (product == nullptr || product->Group != E_ProductGroup::StarterPack) {
            return nullptr;
        }
        return PlaceView<TView>(product, MAIN_BUNDLE_NAME, "ShortProductView_" + std::to_string(product->Id),
                                parent, position, scale);
    }

    // The store section that sells a missing currency; Hidden for a currency without one.
    static E_ProductGroup GetProductGroup(E_StuffTypeId stuffTypeId);

private:
    template <class TView>
    static TView* PlaceView(const std::shared_ptr<Product>& product, const std::string& bundle,
                            const std::string& asset, Engine::Transform* parent, Engine::Vector3 position,
                            Engine::Vector3 scale) {
        Engine::GameObject* copy = PlaceViewCopy(bundle, asset, parent, position, scale);
        if (copy == nullptr) {
            return nullptr;
        }
        auto* productView = copy->GetComponent<TView>();
        if (productView == nullptr) {
            DestroyViewWithoutComponent(bundle, asset, copy);
            return nullptr;
        }
        productView->Set(product);
        return productView;
    }
    // A placed copy of the bundle's template; null when it is missing.
    static Engine::GameObject* PlaceViewCopy(const std::string& bundle, const std::string& asset,
                                             Engine::Transform* parent, Engine::Vector3 position,
                                             Engine::Vector3 scale);
    static void DestroyViewWithoutComponent(const std::string& bundle, const std::string& asset,
                                            Engine::GameObject* copy);
};

}  // namespace Ornavel
