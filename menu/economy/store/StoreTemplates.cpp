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

constexpr Engine::Vector2 kCellSize{300.0f, 420.0f};

// The parts every cell has: the buy button with the price text and the price icon on it.
template <class T>
T* CreateCell(GameObject*& root) {
    root = UiBuilder::CreateRect(nullptr, Core::ShortTypeNameOf<T>(), kCellSize)->GetGameObject();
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

Engine::Image* Image(GameObject* root, const char* name, Engine::Vector2 size = {240.0f, 240.0f}) {
    return UiBuilder::CreatePanel(root, name, size);
}

Engine::Text* Label(GameObject* root, const char* name) {
    return UiBuilder::CreateText(root, name, "", {260.0f, 60.0f});
}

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
    CreateCell<UI::DiscountProductView>(root)->SetOldPriceText(Label(root, "OldPriceText"));
    return root;
}

GameObject* SpecialCell() {
    GameObject* root = nullptr;
    CreateCell<UI::SpecialProductView>(root)->SetOldPriceText(Label(root, "OldPriceText"));
    return root;
}

GameObject* PassCell() {
    GameObject* root = nullptr;
    auto* view = CreateCell<UI::BattleSeasonPassProductView>(root);
    view->SetParts(Image(root, "BgImage", kCellSize), Label(root, "SeasonNameText"));
    return root;
}

GameObject* PassSaleCell() {
    GameObject* root = nullptr;
    auto* view = CreateCell<UI::BattleSeasonPassSaleProductView>(root);
    view->SetOldPriceText(Label(root, "OldPriceText"));
    view->SetParts(Image(root, "BgImage", kCellSize), Label(root, "DiscountText"));
    return root;
}

GameObject* SkinCell() {
    GameObject* root = nullptr;
    auto* view = CreateCell<UI::SkinProductView>(root);
    Engine::Image* bg = Image(root, "BgImage", kCellSize);
    view->SetParts(Label(root, "NameText"), bg, Image(root, "IconImage"));
    return root;
}

template <class T>
T* ReceivedCell(GameObject*& root) {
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
    ReceivedCell<UI::LimitedProductView>(root)->SetLimitText(Label(root, "LimitText"));
    return root;
}

GameObject* CustomizationCell() {
    GameObject* root = nullptr;
    // The background goes first, so the icon is drawn over it.
    root = UiBuilder::CreateRect(nullptr, "CustomizationProductView", kCellSize)->GetGameObject();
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
    view->SetParts(Label(root, "NameText"), bg);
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
    Engine::Resources::RegisterTemplate(std::string(kCellFolder) + "/" + Core::ShortTypeNameOf<T>(),
                                        UI::Look::Dressed(factory));
}

// The parts every group view has: a title, the row of cells and, for timed views, the time view.
template <class T>
T* CreateGroup(GameObject*& root, const std::string& name, std::vector<E_ProductGroup> groups) {
    root = UiBuilder::CreateRect(nullptr, name, {1000.0f, 600.0f})->GetGameObject();
    auto* view = root->AddComponent<T>();
    view->SetProductGroups(std::move(groups));
    view->SetTitleText(UiBuilder::CreateText(root, "TitleText", "", {600.0f, 70.0f}));
    Engine::ScrollRect* row = UiBuilder::CreateScrollView(root, "Products", {1000.0f, 440.0f}, false);
    view->SetContent(row->Content());
    if constexpr (std::is_base_of_v<WithTimerGroupView, T>) {
        Engine::Text* text = UiBuilder::CreateText(root, "TimeView", "", {400.0f, 60.0f});
        auto* time = text->GetGameObject()->AddComponent<UI::TimeView>();
        time->SetText(text);
        view->SetTimeView(time);
    }
    return view;
}

template <class T>
void RegisterGroup(const std::string& name, std::vector<E_ProductGroup> groups, bool hideWhenTimeUp = false) {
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
        auto* view = CreateGroup<ComboGroupView>(root, name, groups);
        GameObject* switchRoot = UiBuilder::CreateRect(root, "SwitchView", {700.0f, 80.0f})->GetGameObject();
        auto* switchView = switchRoot->AddComponent<ComboGroup::SwitchView>();
        switchView->SetParts(
            UiBuilder::CreateText(switchRoot, "Text", "", {400.0f, 70.0f}),
            UiBuilder::CreateButton(switchRoot, "PrevButton", "<", {80.0f, 80.0f}, {-300.0f, 0.0f}),
            UiBuilder::CreateButton(switchRoot, "NextButton", ">", {80.0f, 80.0f}, {300.0f, 0.0f}));
        GameObject* dotsRoot = UiBuilder::CreateRect(root, "DotsView", {300.0f, 40.0f})->GetGameObject();
        auto* dots = dotsRoot->AddComponent<ComboGroup::DotsView>();
        dots->SetDotPrefab(kDotTemplate);
        view->SetParts(switchView, dots);
        return root;
    });
}

}  // namespace

void RegisterStoreTemplates() {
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
    RegisterGroup<SpecialGroupView>("SpecialGroupView", {G::Special}, true);
    RegisterGroup<SpecialHolidayEventGroupView>("SpecialHolidayEventGroupView", {G::SpecialHolidayEvent});
    RegisterGroup<DailyOfferGroupView>("DailyOfferGroupView",
                                       {G::FirstDailyOffer, G::SecondDailyOffer, G::ThirdDailyOffer});
    RegisterGroup<GroupView>("StarterPackGroupView", {G::StarterPack});
    RegisterGroup<BattleSeasonPassGroupView>("BattleSeasonPassGroupView",
                                             {G::BattleSeasonPass, G::BattleSeasonPassSale});
    RegisterGroup<HardCurrencyGroupView>("HardCurrencyGroupView", {G::HardCurrency});
    RegisterGroup<GroupView>("GoldsGroupView", {G::Golds});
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
