// The product and holiday-event lookups: view bundles and templates by group, texts, pictures
// and views read from bundles built and served on loopback, and missing content giving nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServedBundles.h"
#include "StoreTestSupport.h"
#include "core/bundles/BundleFixture.h"
#include "core/localization/Localization.h"
#include "data/events/HolidayEventResources.h"
#include "data/store/ProductResources.h"
#include "data/ships/SkinType.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "ui/views/ProductView.h"

namespace DataTest {
namespace {

using Ornavel::E_ProductGroup;
using Ornavel::E_ReceivedItemType;
using Ornavel::HolidayEventResources;
using Ornavel::ProductResources;
using Ornavel::ReceivedItem;
using Ornavel::Core::AssetKind;

// Wraps a template path in the small JSON body that a bundle's template asset holds: "Tests/Plain"
// becomes {"template": "Tests/Plain"}. The path goes in unescaped, so it must hold no quote or
// backslash.
std::vector<std::uint8_t> TemplateAsset(const std::string& path) {
    return BundleTest::Bytes(R"({"template": ")" + path + R"("})");
}

// A product holding exactly one received item, for the lookups that look inside the product as
// well as at its group.
std::shared_ptr<Ornavel::Product> WithItem(int id, E_ProductGroup group, E_ReceivedItemType type,
                                           int typeId) {
    return MakeProduct(
        {.id = id, .group = group, .items = {std::make_shared<ReceivedItem>(type, typeId, 1)}});
}

// Gives each test known texts and puts the store's skin types back afterwards, so a test may
// replace that map freely.
class ProductLookups : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        // One "key ~ text" entry per line. product_name_6 is left out on purpose, so a test can
        // see a missing text come back as its key. In ship_name_skin, {0} takes the ship's name
        // and {1} the skin's.
        Ornavel::Core::Localization::Instance()->SetLanguage("EN",
                                                             "product_name_5 ~ Chest of gold\n"
                                                             "product_group_name_34 ~ Pearls\n"
                                                             "hard_currency_discount_name_9 ~ Mega sale\n"
                                                             "ship_name_skin ~ {0} {1}\n"
                                                             "ship_type_name_3 ~ Brig\n"
                                                             "skin_type_name_45 ~ Kraken\n");
        previousSkinTypes_ = Store().SkinTypes();
    }
    void TearDown() override {
        // Put back before the base fixture tears down, in the reverse order of SetUp.
        Store().SetSkinTypes(previousSkinTypes_);
        OfferFixture::TearDown();
    }

private:
    Ornavel::DataManager::SkinTypeMap previousSkinTypes_;
};

// The group picks the bundle and decides whether the asset name carries the product id. Special is
// the reverse of the others: the id goes into the bundle name (special_product_8) and the asset is
// plain ProductView.
TEST_F(ProductLookups, ViewBundlesAndTemplatesFollowTheGroup) {
    struct Case {
        std::shared_ptr<Ornavel::Product> product;
        const char* bundle;
        const char* asset;
    };
    // Products 13 and 14 both hold a skin item: type id 45 gives the shared SkinProductView, while
    // type id 0 gives the product's own ProductView_14. Both daily offer groups share one bundle
    // and are told apart by id.
    const std::vector<Case> cases{
        {MakeProduct({.id = 7, .group = E_ProductGroup::SpecialHolidayEvent}), "products/unique_products",
         "ProductView_7"},
        {MakeProduct({.id = 8, .group = E_ProductGroup::Special}), "products/special_product_8",
         "ProductView"},
        {MakeProduct({.id = 9, .group = E_ProductGroup::FirstDailyOffer}), "products/daily_offer_products",
         "ProductView_9"},
        {MakeProduct({.id = 10, .group = E_ProductGroup::ThirdDailyOffer}), "products/daily_offer_products",
         "ProductView_10"},
        {MakeProduct({.id = 11, .group = E_ProductGroup::BattleSeasonPass}), "products/main_products",
         "BattleSeasonPassProductView"},
        {MakeProduct({.id = 12, .group = E_ProductGroup::BattleSeasonPassSale}), "products/main_products",
         "BattleSeasonPassSaleProductView"},
        {WithItem(13, E_ProductGroup::SkinsShipType3, E_ReceivedItemType::Skin, 45), "products/main_products",
         "SkinProductView"},
        {WithItem(14, E_ProductGroup::SkinsShipType1, E_ReceivedItemType::Skin, 0), "products/main_products",
         "ProductView_14"},
        {MakeProduct({.id = 15, .group = E_ProductGroup::Customizations}), "products/main_products",
         "CustomizationProductView"},
        {MakeProduct({.id = 16, .group = E_ProductGroup::StarterPack}), "products/main_products",
         "ProductView_16"},
        {MakeProduct({.id = 17, .group = E_ProductGroup::Golds}), "products/main_products", "ProductView_17"},
    };
    for (const Case& c : cases) {
        const ProductResources::ViewSource source = ProductResources::GetViewSource(*c.product);
        // The product id is printed on failure because the loop goes on to the remaining rows and
        // would not otherwise say which one failed.
        EXPECT_EQ(source.bundle, c.bundle) << c.product->Id;
        EXPECT_EQ(source.asset, c.asset) << c.product->Id;
    }
}

TEST_F(ProductLookups, NamesAndStoreSections) {
    Ornavel::DataManager::SkinTypeMap skins;
    // The 3 is what leads to ship_type_name_3, "Brig", and the id 45 leads to skin_type_name_45,
    // "Kraken".
    skins.Set(45, std::make_shared<Ornavel::SkinType>(45, Ornavel::E_SkinRarity::Epic, 1, 3,
                                                      std::vector<std::shared_ptr<Ornavel::Stuff>>{}));
    Store().SetSkinTypes(std::move(skins));

    EXPECT_EQ(ProductResources::GetName(*MakeProduct({.id = 5})), "Chest of gold");
    // With no text for id 6, the key itself is the name.
    EXPECT_EQ(ProductResources::GetName(*MakeProduct({.id = 6})), "product_name_6");
    // The group says ship type 2 but the catalogue's skin says 3, and "Brig" is the text of 3, so
    // the ship comes from the skin and not from the group.
    EXPECT_EQ(
        ProductResources::GetName(*WithItem(5, E_ProductGroup::SkinsShipType2, E_ReceivedItemType::Skin, 45)),
        "Brig Kraken");
    // A skin the catalogue lacks falls back to the product's own name.
    EXPECT_EQ(
        ProductResources::GetName(*WithItem(5, E_ProductGroup::SkinsShipType2, E_ReceivedItemType::Skin, 44)),
        "Chest of gold");
    // Only key 34 reads "Pearls", so this also pins the number the group is looked up by. The
    // discount below is pinned to 9 in the same way.
    EXPECT_EQ(ProductResources::GetGroupName(E_ProductGroup::HardCurrency), "Pearls");
    EXPECT_EQ(
        ProductResources::GetHardCurrencyDiscountName(Ornavel::E_HardCurrencyDiscountType::Discount80ValueX2),
        "Mega sale");

    struct Case {
        Ornavel::E_StuffTypeId stuff;
        E_ProductGroup group;
    };
    // Wood stands for a stuff with no store section of its own, which comes out as Hidden.
    for (const Case c : {Case{Ornavel::E_StuffTypeId::Gold, E_ProductGroup::Golds},
                         Case{Ornavel::E_StuffTypeId::EventChestKey, E_ProductGroup::Keys},
                         Case{Ornavel::E_StuffTypeId::HardCurrency, E_ProductGroup::HardCurrency},
                         Case{Ornavel::E_StuffTypeId::Wood, E_ProductGroup::Hidden}}) {
        EXPECT_EQ(ProductResources::GetProductGroup(c.stuff), c.group) << static_cast<int>(c.stuff);
    }
}

// Adds real bundle content to the texts: templates registered with the engine, and bundle assets
// that point to them by path.
class ProductBundleLookups : public ProductLookups {
protected:
    void SetUp() override {
        ProductLookups::SetUp();
        // The path must match the one given to TemplateAsset below, since that string is the only
        // link between the bundle asset and this builder.
        Engine::Resources::RegisterTemplate("Tests/ProductView", [] {
            Engine::GameObject* root = Engine::GameObject::Create("ProductView");
            root->AddComponent<Ornavel::UI::ProductView>();
            return root;
        });
        // A template without a ProductView component, for the case where the asset is found but
        // holds no view.
        Engine::Resources::RegisterTemplate("Tests/Plain",
                                            [] { return Engine::GameObject::Create("Plain"); });
        bundles_ = std::make_unique<ServedBundles>(runner_);
        // ProductView_19 is absent so that a loaded bundle can still lack an asset. The two
        // pictures differ in size, which lets a test tell them apart by width.
        bundles_->Add("products/main_products",
                      {{"ProductView_17", AssetKind::Template, TemplateAsset("Tests/ProductView")},
                       {"ProductView_18", AssetKind::Template, TemplateAsset("Tests/Plain")},
                       {"ShortProductView_100", AssetKind::Template, TemplateAsset("Tests/ProductView")},
                       {"Sticker_2", AssetKind::Sprite, BundleTest::Png(2, 2)},
                       {"ProductBg_3", AssetKind::Sprite, BundleTest::Png(3, 3)}});
        // Only the banner and the head are served, which leaves the shop background as the missing
        // template of a loaded bundle.
        bundles_->Add("holiday_events/holiday_event_4",
                      {{"HolidayEvent_4_Banner", AssetKind::Template, TemplateAsset("Tests/Plain")},
                       {"HolidayEvent_4_Head", AssetKind::Template, TemplateAsset("Tests/Plain")}});
        // A fatal failure inside Load would only return from Load itself; this wrapper also ends
        // SetUp there.
        ASSERT_NO_FATAL_FAILURE(bundles_->Load());
    }
    void TearDown() override {
        // Released before the base fixture tears down, because the served bundles were built on
        // its runner_.
        bundles_.reset();
        ProductLookups::TearDown();
    }

    std::unique_ptr<ServedBundles> bundles_;
};

TEST_F(ProductBundleLookups, ViewsArePlacedAndGivenTheirProductAndMissingContentGivesNothing) {
    Engine::GameObject* parent = Engine::GameObject::Create("Shelf");
    const auto product = MakeProduct({.id = 17, .group = E_ProductGroup::Golds});
    Ornavel::UI::ProductView* view =
        ProductResources::LoadProductView(product, parent->GetTransform(), Engine::Vector3(1, 2, 0));
    ASSERT_NE(view, nullptr);
    // Compares shared pointers, so the view must hold this very product and not an equal one.
    EXPECT_EQ(view->Product(), product);
    EXPECT_EQ(view->GetGameObject()->GetParent(), parent);
    EXPECT_EQ(view->GetGameObject()->GetTransform()->LocalPosition(), Engine::Vector3(1, 2, 0));

    // Counted after the successful load, so the first view is part of the baseline.
    const int children = parent->GetTransform()->GetChildCount();
    LogCapture log;
    // Four ways to fail: 18 has a template with no ProductView, 19 has no asset, 20 asks for the
    // unserved bundle special_product_20, and the last product is null.
    EXPECT_EQ(ProductResources::LoadProductView(MakeProduct({.id = 18}), parent->GetTransform()), nullptr);
    EXPECT_EQ(ProductResources::LoadProductView(MakeProduct({.id = 19}), parent->GetTransform()), nullptr);
    EXPECT_EQ(ProductResources::LoadProductView(MakeProduct({.id = 20, .group = E_ProductGroup::Special}),
                                                parent->GetTransform()),
              nullptr);
    EXPECT_EQ(ProductResources::LoadProductView(nullptr, parent->GetTransform()), nullptr);
    // A step runs before the count, so a removal left until the next step has been carried out by
    // then.
    runner_.Step();
    EXPECT_EQ(parent->GetTransform()->GetChildCount(), children) << "no stray copy stays";

    const auto pack = MakeProduct({.id = 100, .group = E_ProductGroup::StarterPack});
    ASSERT_NE(ProductResources::LoadProductShortView(pack, parent->GetTransform(), Engine::Vector3(),
                                                     Engine::Vector3::One()),
              nullptr);
    // Same id, and ShortProductView_100 is in the bundle, yet without the StarterPack group there
    // is no short view: the group decides, not the asset's presence.
    EXPECT_EQ(ProductResources::LoadProductShortView(MakeProduct({.id = 100}), parent->GetTransform(),
                                                     Engine::Vector3(), Engine::Vector3::One()),
              nullptr);

    // Asserted before the next line reads through the pointer. Sticker 5 and background 4 were
    // never put in the bundle.
    ASSERT_NE(ProductResources::GetStickerSprite(2), nullptr);
    EXPECT_EQ(ProductResources::GetStickerSprite(2)->Width(), 2);
    EXPECT_EQ(ProductResources::GetStickerSprite(5), nullptr);
    ASSERT_NE(ProductResources::GetBgSpriteWithRarity(3), nullptr);
    EXPECT_EQ(ProductResources::GetBgSpriteWithRarity(4), nullptr);
}

TEST_F(ProductBundleLookups, HolidayContentComesFromTheEventsBundleAndAMissingTemplateCreatesNothing) {
    EXPECT_EQ(HolidayEventResources::GetBundleName(4), "holiday_events/holiday_event_4");
    Engine::GameObject* parent = Engine::GameObject::Create("Store");
    Engine::GameObject* banner = HolidayEventResources::GetWindowBanner(4, parent->GetTransform());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetParent(), parent);
    EXPECT_NE(HolidayEventResources::GetSaleShopHead(4, parent->GetTransform()), nullptr);

    const int children = parent->GetTransform()->GetChildCount();
    LogCapture log;
    // The bundle of event 4 is loaded but has no background asset, whereas event 5 below has no
    // bundle at all.
    EXPECT_EQ(HolidayEventResources::GetShopBackGround(4, parent->GetTransform()), nullptr);
    EXPECT_EQ(HolidayEventResources::GetWindowBanner(5, parent->GetTransform()), nullptr)
        << "bundle not loaded";
    // No step runs before this count, so even a copy created and then queued for removal would
    // show up here.
    EXPECT_EQ(parent->GetTransform()->GetChildCount(), children);
}

}  // namespace
}  // namespace DataTest
