/*
 * Registers factories that build the store's cells, group views and combo dot in code, each under
 * a resource path by which the rest of the store names it. Cell factories start from `CreateCell`,
 * which makes the root, the view and the buy button, then add the labels and pictures that kind
 * needs; the customisation cell builds its own root to control the drawing order. Group factories
 * go through `CreateGroup`, which stacks title, optional time and cell row from the top edge down,
 * and combos add a switch and dots in the space their taller card leaves. `RegisterStoreTemplates`
 * ties it all together and must run before any of these paths is looked up.
 */
#include "menu/economy/store/StoreTemplates.h"

#include <string>
#include <vector>

#include "core/ShortTypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/economy/store/GroupView.h"
#include "menu/economy/store/ProductViews.h"
#include "ui/look/Look.h"
#include "ui/views/TimeView.h"

namespace Ornavel::Menu::Store {
namespace {

using Engine::GameObject;
using Engine::UiBuilder;

// Offsets within a cell run from its centre, so its edges lie at 210 and -210. The buy button, 90
// tall at -150, covers -195 to -105, which leaves 15 under it.
constexpr Engine::Vector2 kCellSize{300.0f, 420.0f};

// The parts every cell has: the buy button with the price text and the price icon on it.
template <class T>
T* CreateCell(GameObject*& root, Engine::Vector2 size = kCellSize) {
    // `root` is an output: whatever it held is overwritten, and callers go on adding children to
    // it. The object takes the view's short class name, the same name `RegisterCell` puts in the
    // path.
    root = UiBuilder::CreateRect(nullptr, Core::ShortTypeNameOf<T>(), size)->GetGameObject();
    auto* view = root->AddComponent<T>();
    Engine::Button* button = UiBuilder::CreateButton(root, "BuyButton", "", {260.0f, 90.0f}, {0.0f, -150.0f});
    Engine::Text* price = UiBuilder::CreateText(button->GetGameObject(), "PriceText", "", {180.0f, 70.0f});
    Engine::Image* icon = UiBuilder::CreatePanel(button->GetGameObject(), "PriceImage", {60.0f, 60.0f},
                                                 Engine::Color::White(), {-100.0f, 0.0f});
    view->SetButton(button);
    view->SetPriceText(price);
    view->SetPriceImage(icon);
    return view;
}

// Shares its name with the engine's image type, so that type is written as `Engine::Image`
// throughout instead of being brought in by a using declaration.
Engine::Image* Image(GameObject* root, const char* name, Engine::Vector2 size = {240.0f, 240.0f}) {
    return UiBuilder::CreatePanel(root, name, size);
}

// A cell's line of text, along its top edge above the icon and the buy button.
constexpr Engine::Vector2 kCellTextPlace{0.0f, 172.0f};

// A second line, just above the buy button.
constexpr Engine::Vector2 kCellLowerTextPlace{0.0f, -68.0f};

// The text is 60 tall, so at the default place it spans 142 to 202, inside the top edge at 210. At
// the lower place it spans -98 to -38, just clear of the button's top at -105.
Engine::Text* Label(GameObject* root, const char* name, Engine::Vector2 place = kCellTextPlace) {
    Engine::Text* text = UiBuilder::CreateText(root, name, "", {260.0f, 60.0f});
    text->GetRectTransform()->SetAnchoredPosition(place);
    UI::Look::FitText(text);
    return text;
}

// A cell's text over its own picture (a rarity backing, an icon) reads on a dark plate.
Engine::Text* PlatedLabel(GameObject* root, const char* name, Engine::Vector2 place = kCellTextPlace) {
    Engine::Text* text = Label(root, name, place);
    UI::Look::AddPlate(text);
    return text;
}

// The picture that fills a cell, under everything else of it (the buy button stays on top).
Engine::Image* Backing(GameObject* root) {
    Engine::Image* bg = Image(root, "BgImage", kCellSize);
    bg->GetGameObject()->SetAsFirstSibling();
    return bg;
}

// Covers the whole cell and starts inactive, so a fresh cell shows no mark until its view switches
// the object on.
GameObject* Marker(GameObject* root, const char* name) {
    GameObject* object = UiBuilder::CreateRect(root, name, kCellSize)->GetGameObject();
    object->SetActive(false);
    return object;
}

template <class T>
GameObject* PlainCell() {
    GameObject* root = nullptr;
    CreateCell<T>(root);
    return root;
}

GameObject* DiscountCell() {
    GameObject* root = nullptr;
    // `CreateCell` must fill `root` before `Label` reads it. C++17 guarantees that by evaluating
    // the object expression before the call's arguments; `LimitedCell` leans on the same order.
    CreateCell<UI::DiscountProductView>(root)->SetOldPriceText(Label(root, "OldPriceText"));
    return root;
}

// The special offer is a wide card: the old price along its top, the offer's items in a row
// across its middle and the buy button with the new price at its foot, on a panel of its own.
constexpr Engine::Vector2 kSpecialCellSize{620.0f, 420.0f};

GameObject* SpecialCell() {
    GameObject* root = nullptr;
    auto* view = CreateCell<UI::SpecialProductView>(root, kSpecialCellSize);
    Engine::Image* card = root->AddComponent<Engine::Image>();
    card->SetRaycastTarget(false);
    UI::Look::SetSliced(card, UI::Look::kPanelDarkSprite);
    view->SetOldPriceText(Label(root, "OldPriceText"));
    // The row of items spans -90 to 130, which fits between the button's top at -105 and the old
    // price's lower edge at 142.
    view->SetItemsContainer(UiBuilder::CreateRect(root, "Items", {580.0f, 220.0f}, {0.0f, 20.0f}));
    return root;
}

GameObject* PassCell() {
    GameObject* root = nullptr;
    auto* view = CreateCell<UI::BattleSeasonPassProductView>(root);
    // The order in which these two arguments are evaluated is not fixed, but `Backing` moves
    // itself to the first place, so the name is drawn over it either way.
    view->SetParts(Backing(root), PlatedLabel(root, "SeasonNameText"));
    return root;
}

GameObject* PassSaleCell() {
    GameObject* root = nullptr;
    auto* view = CreateCell<UI::BattleSeasonPassSaleProductView>(root);
    Engine::Image* bg = Backing(root);
    view->SetOldPriceText(PlatedLabel(root, "OldPriceText", kCellLowerTextPlace));
    view->SetParts(bg, PlatedLabel(root, "DiscountText"));
    return root;
}

GameObject* SkinCell() {
    GameObject* root = nullptr;
    auto* view = CreateCell<UI::SkinProductView>(root);
    Engine::Image* bg = Backing(root);
    // The icon is made before the name label, so the label and its plate lie over the picture
    // where they overlap.
    Engine::Image* icon = Image(root, "IconImage");
    view->SetParts(PlatedLabel(root, "NameText"), bg, icon);
    return root;
}

template <class T>
T* ReceivedCell(GameObject*& root) {
    // Hands back the typed view as well as the root, so that `LimitedCell` can add its limit text
    // to the same received parts.
    T* view = CreateCell<T>(root);
    view->SetReceivedParts(Image(root, "IconImage"), Marker(root, "ReceivedGO"));
    return view;
}

GameObject* ReceivedCellTemplate() {
    GameObject* root = nullptr;
    ReceivedCell<UI::ReceivedProductView>(root);
    return root;
}

GameObject* LimitedCell() {
    GameObject* root = nullptr;
    ReceivedCell<UI::LimitedProductView>(root)->SetLimitText(PlatedLabel(root, "LimitText"));
    return root;
}

GameObject* CustomizationCell() {
    GameObject* root = nullptr;
    // The background goes first, so the icon is drawn over it.
    root = UiBuilder::CreateRect(nullptr, "CustomizationProductView", kCellSize)->GetGameObject();
    // `CreateCell` is not used because it makes the button first. Here the background is created
    // ahead of the button and so lies under it without being reordered; a change to the shared
    // button or price layout has to be repeated in this function.
    auto* view = root->AddComponent<UI::CustomizationProductView>();
    Engine::Image* bg = Image(root, "BgImage", kCellSize);
    Engine::Button* button = UiBuilder::CreateButton(root, "BuyButton", "", {260.0f, 90.0f}, {0.0f, -150.0f});
    Engine::Text* price = UiBuilder::CreateText(button->GetGameObject(), "PriceText", "", {180.0f, 70.0f});
    Engine::Image* icon = UiBuilder::CreatePanel(button->GetGameObject(), "PriceImage", {60.0f, 60.0f},
                                                 Engine::Color::White(), {-100.0f, 0.0f});
    view->SetButton(button);
    view->SetPriceText(price);
    view->SetPriceImage(icon);
    view->SetReceivedParts(Image(root, "IconImage"), Marker(root, "ReceivedGO"));
    view->SetParts(PlatedLabel(root, "NameText"), bg);
    return root;
}

GameObject* AntiDiscountCell() {
    GameObject* root = nullptr;
    auto* view = CreateCell<UI::AntiDiscountProductView>(root);
    view->SetParts(Image(root, "IconImage"), Marker(root, "FirstPurchaseGO"),
                   Engine::Vector3(0.0f, 20.0f, 0.0f), Engine::Vector3(0.0f, 50.0f, 0.0f));
    return root;
}

GameObject* DailyAdsCell() {
    GameObject* root = nullptr;
    auto* view = CreateCell<UI::DailyAdsProductView>(root);
    view->SetParts(Marker(root, "ReceivedFadeGO"), Label(root, "TimeText"));
    return root;
}

template <class T>
void RegisterCell(GameObject* (*factory)()) {
    // `T` only supplies the path. Nothing checks that `factory` builds a `T`, so a mismatched pair
    // compiles and puts the wrong cell under that name.
    Engine::Resources::RegisterTemplate(std::string(kCellFolder) + "/" + Core::ShortTypeNameOf<T>(),
                                        UI::Look::Dressed(factory));
}

// A group view is a card on the store's backdrop, laid out from its top edge down: the title,
// for timed views the time left under it, then (combos) the switch between the combo's groups,
// the row of cells and (combos) the dots.
constexpr float kGroupWidth = 1000.0f;
constexpr float kGroupHeight = 600.0f;
// The extra 120 over a plain group is the switch's 80 plus the dots' 40.
constexpr float kComboHeight = 720.0f;
constexpr float kTitleHeight = 70.0f;
constexpr float kTimeHeight = 56.0f;
// Leaves 20 to spare over the 420 of a cell.
constexpr float kRowHeight = 440.0f;
constexpr float kSwitchHeight = 80.0f;
constexpr float kDotsHeight = 40.0f;

// Places `rect` (sized already) with its top `fromTop` under the top of a group `height` tall.
void PlaceFromTop(Engine::RectTransform* rect, float height, float fromTop) {
    // Turns a distance from the top into an offset from the centre. In a group 600 tall, a title
    // 70 high at distance 0 gets 300 - 0 - 35 = 265. The size is read here, so it must be set
    // before the call.
    rect->SetAnchoredPosition({0.0f, height / 2.0f - fromTop - rect->SizeDelta().y / 2.0f});
}

// Builds the part common to plain groups and combos. The height is the only sign of a combo:
// anything above `kGroupHeight` makes room under the row for dots, which the caller must then add.
template <class T>
T* CreateGroup(GameObject*& root, const std::string& name, std::vector<E_ProductGroup> groups,
               float height = kGroupHeight) {
    root = UiBuilder::CreateRect(nullptr, name, {kGroupWidth, height})->GetGameObject();
    auto* card = root->AddComponent<Engine::Image>();
    card->SetRaycastTarget(false);
    UI::Look::SetSliced(card, UI::Look::kPanelSprite);
    auto* view = root->AddComponent<T>();
    view->SetProductGroups(std::move(groups));
    Engine::Text* title = UiBuilder::CreateText(root, "TitleText", "", {600.0f, kTitleHeight});
    PlaceFromTop(title->GetRectTransform(), height, 0.0f);
    UI::Look::FitText(title);
    view->SetTitleText(title);
    float used = kTitleHeight;
    // Decided at compile time, so a view without a timer need not have `SetTimeView` at all.
    if constexpr (std::is_base_of_v<WithTimerGroupView, T>) {
        Engine::Text* text = UiBuilder::CreateText(root, "TimeView", "", {600.0f, kTimeHeight}, 30);
        PlaceFromTop(text->GetRectTransform(), height, used);
        auto* time = text->GetGameObject()->AddComponent<UI::TimeView>();
        time->SetText(text);
        view->SetTimeView(time);
        used += kTimeHeight;
    }
    Engine::ScrollRect* row = UiBuilder::CreateScrollView(root, "Products", {kGroupWidth, kRowHeight}, false);
    // The row ends a margin above the card's bottom; a combo's switch sits above it and its dots under.
    const float margin = height > kGroupHeight ? kDotsHeight + 30.0f : 10.0f;
    // The row is placed from the bottom, not from what the title and time used. A plain group puts
    // its top at 600 - 440 - 10 = 150, below the 126 that title and time take; a combo puts it at
    // 720 - 440 - 70 = 210, leaving space for the switch.
    PlaceFromTop(static_cast<Engine::RectTransform*>(row->GetGameObject()->GetTransform()), height,
                 height - kRowHeight - margin);
    view->SetContent(row->Content());
    return view;
}

template <class T>
void RegisterGroup(const std::string& name, std::vector<E_ProductGroup> groups, bool hideWhenTimeUp = false) {
    // The name and groups are captured by value because the factory outlives this call. Each run
    // passes on a copy of the groups, so the template can be built many times from the same list.
    Engine::Resources::RegisterTemplate(std::string(kGroupViewFolder) + "/" + name,
                                        [name, groups, hideWhenTimeUp] {
                                            // Read only by the views with a timer.
                                            static_cast<void>(hideWhenTimeUp);
                                            GameObject* root = nullptr;
                                            T* view = CreateGroup<T>(root, name, groups);
                                            if constexpr (std::is_base_of_v<WithTimerGroupView, T>) {
                                                view->SetIsHideWhenTimeUp(hideWhenTimeUp);
                                            }
                                            return root;
                                        });
}

void RegisterCombo(const std::string& name, std::vector<E_ProductGroup> groups) {
    Engine::Resources::RegisterTemplate(std::string(kGroupViewFolder) + "/" + name, [name, groups] {
        GameObject* root = nullptr;
        auto* view = CreateGroup<ComboGroupView>(root, name, groups, kComboHeight);
        Engine::RectTransform* switchRect = UiBuilder::CreateRect(root, "SwitchView", {700.0f, kSwitchHeight});
        // The switch starts at 70 + 56 = 126, under the title and the time line, and ends at 206,
        // just above the row's top at 210.
        PlaceFromTop(switchRect, kComboHeight, kTitleHeight + kTimeHeight);
        GameObject* switchRoot = switchRect->GetGameObject();
        auto* switchView = switchRoot->AddComponent<ComboGroup::SwitchView>();
        // The arrow buttons reach 340 to either side of the centre, within the switch's half width
        // of 350.
        switchView->SetParts(
            UiBuilder::CreateText(switchRoot, "Text", "", {400.0f, 70.0f}),
            UiBuilder::CreateButton(switchRoot, "PrevButton", "<", {80.0f, 80.0f}, {-300.0f, 0.0f}),
            UiBuilder::CreateButton(switchRoot, "NextButton", ">", {80.0f, 80.0f}, {300.0f, 0.0f}));
        Engine::RectTransform* dotsRect = UiBuilder::CreateRect(root, "DotsView", {300.0f, kDotsHeight});
        // The dots start at 720 - 40 - 10 = 670, which is 20 under the row's end at 650, and stop
        // 10 short of the card's edge.
        PlaceFromTop(dotsRect, kComboHeight, kComboHeight - kDotsHeight - 10.0f);
        GameObject* dotsRoot = dotsRect->GetGameObject();
        auto* dots = dotsRoot->AddComponent<ComboGroup::DotsView>();
        // The dot is named by its path, not passed as an object, so it relies on the registration
        // in `RegisterStoreTemplates`.
        dots->SetDotPrefab(kDotTemplate);
        view->SetParts(switchView, dots);
        return root;
    });
}

}  // namespace

void RegisterStoreTemplates() {
    // The plain and the unique product use the same bare layout, a buy button with price and icon;
    // only the view class on the root differs.
    RegisterCell<UI::ProductView>(&PlainCell<UI::ProductView>);
    RegisterCell<UI::DiscountProductView>(&DiscountCell);
    RegisterCell<UI::SpecialProductView>(&SpecialCell);
    RegisterCell<UI::BattleSeasonPassProductView>(&PassCell);
    RegisterCell<UI::BattleSeasonPassSaleProductView>(&PassSaleCell);
    RegisterCell<UI::SkinProductView>(&SkinCell);
    RegisterCell<UI::ReceivedProductView>(&ReceivedCellTemplate);
    RegisterCell<UI::LimitedProductView>(&LimitedCell);
    RegisterCell<UI::CustomizationProductView>(&CustomizationCell);
    RegisterCell<UI::UniqueProductView>(&PlainCell<UI::UniqueProductView>);
    RegisterCell<UI::AntiDiscountProductView>(&AntiDiscountCell);
    RegisterCell<UI::DailyAdsProductView>(&DailyAdsCell);

    Engine::Resources::RegisterTemplate(kDotTemplate, [] {
        GameObject* root = UiBuilder::CreateRect(nullptr, "Dot", {30.0f, 30.0f})->GetGameObject();
        Engine::Image* image = root->AddComponent<Engine::Image>();
        root->AddComponent<ComboGroup::Dot>()->SetImage(image);
        return root;
    });

    using G = E_ProductGroup;
    // The only group registered to hide when its time is up; the other timed views take the
    // default of false.
    RegisterGroup<SpecialGroupView>("SpecialGroupView", {G::Special}, true);
    RegisterGroup<SpecialHolidayEventGroupView>("SpecialHolidayEventGroupView", {G::SpecialHolidayEvent});
    RegisterGroup<DailyOfferGroupView>("DailyOfferGroupView",
                                       {G::FirstDailyOffer, G::SecondDailyOffer, G::ThirdDailyOffer});
    RegisterGroup<GroupView>("StarterPackGroupView", {G::StarterPack});
    RegisterGroup<BattleSeasonPassGroupView>("BattleSeasonPassGroupView",
                                             {G::BattleSeasonPass, G::BattleSeasonPassSale});
    RegisterGroup<HardCurrencyGroupView>("HardCurrencyGroupView", {G::HardCurrency});
    RegisterGroup<GroupView>("GoldsGroupView", {G::Golds});
    // Combos keep several groups in one card, with the switch moving between them. The first group
    // listed is also the key under which the store's tab keeps the view, so a new first group
    // needs the same change there.
    RegisterCombo("ChestsGroupView", {G::IronChests, G::GoldChests, G::PremiumChest});
    RegisterGroup<GroupView>("KeysGroupView", {G::Keys});
    RegisterGroup<GroupView>("BoostersGroupView", {G::Boosters});
    RegisterGroup<GroupView>("DraftsGroupView", {G::Drafts});
    RegisterGroup<GroupView>("BattlePointsGroupView", {G::BattlePoints});
    RegisterGroup<GroupView>("CustomizationsGroupView", {G::Customizations});
    RegisterCombo("SkinsGroupView",
                  {G::SkinsShipType1, G::SkinsShipType2, G::SkinsShipType3, G::SkinsShipType4});
}

}  // namespace Ornavel::Menu::Store
