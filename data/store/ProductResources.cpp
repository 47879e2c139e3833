/*
 * Turns a product, a group or a currency into what the store shows for it. GetViewSource picks a
 * bundle and a template by the product's group; the header's loading templates pass that pair to
 * PlaceViewCopy, and hand the copy to DestroyViewWithoutComponent when it carries no view
 * component. Texts go through one localization helper, with keys made of a fixed prefix and a
 * number. Skin products depend on their first received item for both the view and the name, so the
 * order of a product's items matters here.
 */
#include "data/store/ProductResources.h"

#include "base/Log.h"
#include "core/localization/Localization.h"
#include "data/cosmetics/CosmeticTypeLookup.h"
#include "data/DataManager.h"
#include "data/store/Product.h"
#include "data/stuff/ReceivedItemResources.h"
#include "data/ships/ShipTypeResources.h"
#include "data/ships/SkinType.h"
#include "engine/scene/Object.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"

namespace Ornavel {
namespace {

bool IsSkinGroup(E_ProductGroup group) {
    return group == E_ProductGroup::SkinsShipType1 || group == E_ProductGroup::SkinsShipType2 ||
           group == E_ProductGroup::SkinsShipType3 || group == E_ProductGroup::SkinsShipType4;
}

// The first item of a skin product, when it names a skin type.
const ReceivedItem* FirstTypedItem(const Product& product) {
    // The order of these tests matters: front() on an empty vector is undefined, and a null item
    // must be caught before its type id is read. A type id of 0 counts as no type.
    if (product.ReceivedItems.empty() || product.ReceivedItems.front() == nullptr ||
        product.ReceivedItems.front()->TypeId() == 0) {
        return nullptr;
    }
    // The pointer is borrowed from the product's list, so it must not be kept after that list
    // changes or goes away.
    return product.ReceivedItems.front().get();
}

std::string Text(const std::string& key) {
    return Core::Localization::Instance()->Get(key);
}

}  // namespace

ProductResources::ViewSource ProductResources::GetViewSource(const Product& product) {
    const std::string id = std::to_string(product.Id);
    // Some groups have a template per product and others share one. For id 12, a holiday product
    // gives "products/unique_products" with "ProductView_12", a special one gives its own bundle
    // "products/special_product_12" with the plain "ProductView", and a season pass ignores the
    // id.
    switch (product.Group) {
        case E_ProductGroup::SpecialHolidayEvent:
            return {UNIQUE_BUNDLE_NAME, "ProductView_" + id};
        case E_ProductGroup::Special:
            return {SPECIAL_BUNDLE_PREFIX + id, "ProductView"};
        case E_ProductGroup::FirstDailyOffer:
        case E_ProductGroup::SecondDailyOffer:
        case E_ProductGroup::ThirdDailyOffer:
            return {DAILY_OFFER_BUNDLE_NAME, "ProductView_" + id};
        case E_ProductGroup::BattleSeasonPass:
            return {MAIN_BUNDLE_NAME, "BattleSeasonPassProductView"};
        case E_ProductGroup::BattleSeasonPassSale:
            return {MAIN_BUNDLE_NAME, "BattleSeasonPassSaleProductView"};
        case E_ProductGroup::Customizations:
            return {MAIN_BUNDLE_NAME, "CustomizationProductView"};
        default:
            // A skin product without a typed first item falls through to the per-product template
            // below, since the shared skin view is meant for an item that names a skin type.
            if (IsSkinGroup(product.Group) && FirstTypedItem(product) != nullptr) {
                return {MAIN_BUNDLE_NAME, "SkinProductView"};
            }
            return {MAIN_BUNDLE_NAME, "ProductView_" + id};
    }
}

std::string ProductResources::GetGroupName(E_ProductGroup group) {
    // The key holds the enumerator's number, not its name, so renumbering the enumeration would
    // silently point at other texts.
    return Text("product_group_name_" + std::to_string(static_cast<int>(group)));
}

std::string ProductResources::GetHardCurrencyDiscountName(E_HardCurrencyDiscountType type) {
    return Text("hard_currency_discount_name_" + std::to_string(static_cast<int>(type)));
}

std::string ProductResources::GetName(const Product& product) {
    // Each special case that can't be resolved ends at the "product_name_" text at the bottom, so
    // a skin or customization without a usable first item still gets a name.
    if (IsSkinGroup(product.Group)) {
        if (const ReceivedItem* item = FirstTypedItem(product)) {
            const std::shared_ptr<SkinType>* skinType =
                DataManager::Instance()->SkinTypes().Get(item->TypeId());
            // The lookup gives a pointer to a shared pointer, so both levels are tested before the
            // skin type is read. The ship type comes from the catalogue record, the skin type from
            // the item.
            if (skinType != nullptr && *skinType != nullptr) {
                return ShipTypeResources::GetNameWithSkin((*skinType)->ShipTypeId, item->TypeId());
            }
            Base::Log::Warning("ProductResources",
                               "Does not exist SkinTypes id: " + std::to_string(item->TypeId()));
        }
    } else if (product.Group == E_ProductGroup::Customizations && !product.ReceivedItems.empty() &&
               product.ReceivedItems.front() != nullptr) {
        return ReceivedItemResources::GetName(*product.ReceivedItems.front());
    }
    return Text("product_name_" + std::to_string(product.Id));
}

std::shared_ptr<const Engine::Sprite> ProductResources::GetStickerSprite(int spriteId) {
    return CosmeticTypeLookup::BundleSprite(MAIN_BUNDLE_NAME, "Sticker_" + std::to_string(spriteId));
}

std::shared_ptr<const Engine::Sprite> ProductResources::GetBgSpriteWithRarity(int rarity) {
    return CosmeticTypeLookup::BundleSprite(MAIN_BUNDLE_NAME, "ProductBg_" + std::to_string(rarity));
}

Engine::GameObject* ProductResources::PlaceViewCopy(const std::string& bundle, const std::string& asset,
                                                   Engine::Transform* parent, Engine::Vector3 position,
                                                   Engine::Vector3 scale) {
    const std::shared_ptr<const Engine::Template> view = CosmeticTypeLookup::BundleTemplate(bundle, asset);
    // The template is dereferenced below, so a missing one has to end here; PlaceView passes the
    // null on to its caller.
    if (!view) {
        return nullptr;
    }
    return CosmeticTypeLookup::PlaceCopy(*view, parent, position, scale);
}

void ProductResources::DestroyViewWithoutComponent(const std::string& bundle, const std::string& asset,
                                                   Engine::GameObject* copy) {
    Base::Log::Warning("ProductResources", "No ProductView on " + bundle + "/" + asset);
    // The copy is already placed under the parent by now, so it has to be destroyed or it would
    // stay in the scene with no product set. PlaceView returns null right after and doesn't touch
    // it again.
    Engine::Destroy(copy);
}

E_ProductGroup ProductResources::GetProductGroup(E_StuffTypeId stuffTypeId) {
    switch (stuffTypeId) {
        case E_StuffTypeId::Gold:
            return E_ProductGroup::Golds;
        case E_StuffTypeId::EventChestKey:
            return E_ProductGroup::Keys;
        case E_StuffTypeId::HardCurrency:
            return E_ProductGroup::HardCurrency;
        default:
            return E_ProductGroup::Hidden;
    }
}

}  // namespace Ornavel
