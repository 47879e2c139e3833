// The tour's round of the windows: every window type the game registers that the walk did not
// meet on its way, opened by the window manager with arguments taken from what the client holds
// after its boot, in the registration order of the three lists.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>

#include "app/TourDriver.h"
#include "core/ShortTypeName.h"
#include "core/boot/AppSettings.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/events/BattleEvent.h"
#include "data/events/HolidayEvent.h"
#include "data/player/PlayerInfo.h"
#include "data/player/UserInfo.h"
#include "data/seasons/BattleSeason.h"
#include "data/seasons/Season.h"
#include "data/ships/Ship.h"
#include "data/ships/Skin.h"
#include "data/store/HardCurrencyDiscount.h"
#include "data/store/PiggyBank.h"
#include "data/store/Product.h"
#include "data/stuff/ChestType.h"
#include "data/stuff/ReceivedItem.h"
#include "data/stuff/Stuff.h"
#include "data/stuff/StuffType.h"
#include "data/stuff/StuffTypeResources.h"
#include "data/stuff/UsedStuff.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "menu/economy/store/StorePage.h"
#include "network/E_CaptchaAction.h"
#include "services/RegisterServiceWindowTemplates.h"
#include "ui/views/ShipRenderHandler.h"
#include "ui/windowing/RegisterWindowTemplates.h"
#include "ui/windowing/WindowManager.h"
#include "windows/RegisterDialogWindowTemplates.h"

namespace Ornavel::Core {

namespace {

using namespace UI::Window;
using Items = std::vector<std::shared_ptr<ReceivedItem>>;

// The instance is dereferenced without a null test, so everything below that reads client data
// needs the data manager to exist before the round starts.
DataManager& Data() {
    return *DataManager::Instance();
}

// Like Data(), this needs its singleton to exist already, because the pointer is used as it comes.
std::string Text(const char* key) {
    return Localization::Instance()->Get(key);
}

// The first entry of an ordered map, or null.
template <class Map>
auto First(const Map& map) -> decltype(map.begin()->second) {
    // Null entries are passed over, so the result is the first usable value in the map's own
    // order, not simply the value at begin(). The decltype names the member's type without a
    // reference, so the caller gets a copy of the pointer and not a reference into the map.
    for (const auto& [key, value] : map) {
        if (value) {
            return value;
        }
    }
    return {};
}

// The first product of the group, or null.
std::shared_ptr<Product> ProductOf(E_ProductGroup group) {
    // Scans in the order of the product map, so when several products share the group the one met
    // first is taken.
    for (const auto& [id, product] : Data().Products()) {
        if (product && product->Group == group) {
            return product;
        }
    }
    return nullptr;
}

// The items of a real product with something in it: what a reward shows.
Items SomeItems() {
    // The list is returned by value, but its elements are shared pointers, so the items themselves
    // still belong to the product as well. An empty list comes back when no product holds items;
    // the callers pass it to their windows without testing it.
    for (const auto& [id, product] : Data().Products()) {
        if (product && !product->ReceivedItems.empty()) {
            return product->ReceivedItems;
        }
    }
    return {};
}

// The ship in use is preferred, and the first non-null ship of the map stands in when there is
// none. The result can still be null, which is why the callers test it before dereferencing.
std::shared_ptr<Ship> SomeShip() {
    if (const auto& current = Data().CurrShip()) {
        return current;
    }
    return First(Data().Ships());
}

// Looks at one ship at a time: its current skin first, then the first skin it holds, and then the
// next ship. An early ship with no current skin but some skin in its map therefore wins over a
// later ship that has a current one.
std::shared_ptr<Skin> SomeSkin() {
    for (const auto& [id, ship] : Data().Ships()) {
        if (ship && ship->CurrSkin()) {
            return ship->CurrSkin();
        }
        if (ship) {
            if (auto skin = First(ship->Skins())) {
                return skin;
            }
        }
    }
    return nullptr;
}

// Opens the window in its state; the reason when the client holds nothing to show in it.
template <class T>
std::string Open(T& window);

// The specialisations share one contract with Visit: an empty string means Show was called, and a
// non-empty one means it was not and gives the reason for the report. The primary template has no
// body, so a window type added to a registered list needs its own specialisation here or the
// program does not link.
template <>
std::string Open(LoadingWindow& window) {
    window.Show(true);
    return {};
}
template <>
std::string Open(ErrorWindow& window) {
    // A request the server could not answer, as the network layer shows it.
    window.Show(503, Text("error_503"), 0.0f, true);
    return {};
}
template <>
std::string Open(MessageWindow& window) {
    window.Show(Text("window_message_title"), Text("window_potion_use_impossible"), true);
    return {};
}
// Show is not called here, because this window has its stop during the walk. Visit skips types
// already in visitedWindows, so this text reaches the report just when the walk did not record the
// window.
template <>
std::string Open(MenuWindow&) {
    return "opened from the home page's menu button";
}
template <>
std::string Open(ScenePreloaderWindow& window) {
    window.Show(true);
    return {};
}
template <>
std::string Open(PagePreloaderWindow& window) {
    window.Show(true);
    return {};
}
// The user pointer may be null; the window then starts from an empty nickname instead of reading
// through it.
template <>
std::string Open(InputWindow& window) {
    const auto& user = Data().UserInfo();
    window.Show(Text("window_change_nickname_title"), user ? user->Nickname : std::string(), ".*", true);
    return {};
}

template <>
std::string Open(StuffBuyWindow& window) {
    window.Show(E_StuffTypeId::BoostHint, 1, true);
    return {};
}
template <>
std::string Open(StuffSellWindow& window) {
    window.Show(E_StuffTypeId::Wood, 1, true);
    return {};
}
template <>
std::string Open(InventoryActionWindow& window) {
    const Engine::Vector3 centre{};
    window.Show(StuffTypeResources::GetNameWithGroup(E_StuffTypeId::BoostHint),
                StuffTypeResources::GetDescription(E_StuffTypeId::BoostHint), true, true, false, false, centre,
                Engine::Vector2{300.0f, 300.0f});
    return {};
}
// Takes the first catalogue entry whose dynamic type is ChoiceStuffType. A null entry casts to
// null and is skipped like an entry of another type.
template <>
std::string Open(ReceivedItemChoiceWindow& window) {
    for (const auto& [id, type] : Data().StuffTypes()) {
        if (auto choice = std::dynamic_pointer_cast<ChoiceStuffType>(type)) {
            window.Show(*choice, true);
            return {};
        }
    }
    return "no choice item in the catalogue";
}
// The draft is a fixed kind, while the ship comes from the client's data, so a missing ship is the
// one reason this window cannot be opened.
template <>
std::string Open(CraftFolioWindow& window) {
    const auto ship = SomeShip();
    if (!ship) {
        return "no ship";
    }
    window.Show(ship->TypeId(), E_StuffTypeId::DraftKutter, true);
    return {};
}
// The result of CanSell is handed over instead of a constant, so the window is told about the
// skin's real state. SkinInfoWindow does the same.
template <>
std::string Open(SkinActionWindow& window) {
    const auto skin = SomeSkin();
    if (!skin) {
        return "no skin";
    }
    window.Show(*skin, true, skin->CanSell(), Engine::Vector3{});
    return {};
}
template <>
std::string Open(SkinInfoWindow& window) {
    const auto skin = SomeSkin();
    if (!skin) {
        return "no skin";
    }
    window.Show(*skin, true, skin->CanSell(), true);
    return {};
}
template <>
std::string Open(SkinConfirmSellWindow& window) {
    const auto skin = SomeSkin();
    if (!skin) {
        return "no skin";
    }
    window.Show(*skin, true);
    return {};
}
template <>
std::string Open(SelectDraftWindow& window) {
    // The player's drafts, one tab each, as the window offers them to pick from.
    StuffMap drafts;
    E_StuffTypeId first = E_StuffTypeId::None;
    for (const auto& [id, stuff] : Data().Stuffs()) {
        // Get gives a pointer to the stored shared pointer, so there are two things to test:
        // whether the id is in the catalogue at all, and whether the entry it points to is
        // non-null.
        const std::shared_ptr<StuffType>* type = Data().StuffTypes().Get(id);
        if (stuff && type != nullptr && *type && (*type)->Group == E_StuffGroup::Drafts) {
            drafts.Set(id, stuff);
            // Keeps the id of the first draft found and leaves it alone afterwards: with drafts A
            // and B, `first` is A after both rounds. It is still None when the map stays empty,
            // and the return below keeps that value from reaching Show.
            first = first == E_StuffTypeId::None ? id : first;
        }
    }
    if (drafts.Empty()) {
        return "no drafts";
    }
    window.Show(drafts, first, true);
    return {};
}
template <>
std::string Open(RateAppWindow& window) {
    window.Show(SomeItems(), true);
    return {};
}
// As with MenuWindow, the walk opens this one itself, and the reason is reported when the walk did
// not record it as visited.
template <>
std::string Open(SettingsWindow&) {
    return "opened from the home page's menu";
}
template <>
std::string Open(SelectLanguageWindow& window) {
    window.Show(AppSettings::LANGUAGES(), AppSettings::Language(), true);
    return {};
}
template <>
std::string Open(NicknameWindow& window) {
    const auto& user = Data().UserInfo();
    window.Show(user ? user->Nickname : std::string(), true);
    return {};
}
template <>
std::string Open(AuthorizationWindow& window) {
    window.Show(SomeItems(), true);
    return {};
}
template <>
std::string Open(PrivacyPolicyWindow& window) {
    window.Show(true);
    return {};
}
template <>
std::string Open(OpenChestWindow& window) {
    const auto chest = First(Data().ChestTypes());
    if (!chest) {
        return "no chest in the catalogue";
    }
    window.Show(chest->Id, true);
    return {};
}
template <>
std::string Open(RewardWindow& window) {
    window.Show(Text("window_reward_title"), std::string(), SomeItems(), false);
    return {};
}
template <>
std::string Open(MultiRewardWindow& window) {
    window.Show(Text("window_reward_title"), std::string(), SomeItems());
    return {};
}
template <>
std::string Open(NewbieBonusWindow& window) {
    window.Show(UsedStuff(E_StuffTypeId::BoostHint, 3), true);
    return {};
}
// Announces the level after the player's own, so a player at level 4 sees 5; without user data the
// window shows 2. The player's stored level is not changed.
template <>
std::string Open(UserLevelUpWindow& window) {
    const auto& user = Data().UserInfo();
    window.Show(user ? user->Level + 1 : 2, true);
    return {};
}
template <>
std::string Open(ShipUnlockWindow& window) {
    const auto ship = SomeShip();
    if (!ship) {
        return "no ship";
    }
    window.Show(*ship, true);
    return {};
}
template <>
std::string Open(RankChangeWindow& window) {
    const auto rank = Data().GetCurrentRank();
    if (!rank) {
        return "no rank";
    }
    window.Show(rank, true);
    return {};
}
// The next level is passed before the current one, so a ship at level 2 gives 3 and then 2. The
// ship itself is not upgraded.
template <>
std::string Open(UpgradeShipWindow& window) {
    const auto ship = SomeShip();
    if (!ship) {
        return "no ship";
    }
    window.Show(*ship, ship->Level() + 1, ship->Level(), true);
    return {};
}
// The special product the client currently holds comes first; otherwise the first catalogue
// product of the Special group is used, so the window can be pictured without a running offer.
template <>
std::string Open(SpecialProductWindow& window) {
    auto product = Data().SpecialProduct() ? Data().SpecialProduct() : ProductOf(E_ProductGroup::Special);
    if (!product) {
        return "no special product";
    }
    window.Show(product, true);
    return {};
}
// The window takes two products side by side, so one missing half is enough to leave it out.
template <>
std::string Open(DoubleProductWindow& window) {
    const auto [starter, vip] = Data().GetStarterPackProducts();
    if (!starter || !vip) {
        return "no starter packs";
    }
    window.Show(starter, vip, true);
    return {};
}
template <>
std::string Open(HardCurrencySaleWindow& window) {
    HardCurrencyDiscount discount = Data().GetHardCurrencyDiscount();
    if (discount.Type == E_HardCurrencyDiscountType::NoDiscount) {
        // Only the local copy changes: the window gets a discount type to show, while the client's
        // data still says that there is no discount.
        discount.Type = static_cast<E_HardCurrencyDiscountType>(1);
    }
    window.Show(discount, true);
    return {};
}
template <>
std::string Open(PiggyBankWindow& window) {
    std::shared_ptr<PiggyBank> piggyBank = Data().PiggyBank();
    if (!piggyBank) {
        // A new player has no bank yet: the first bank of the catalogue, half filled, as the
        // server starts one.
        if (const auto type = First(Data().PiggyBankTypes())) {
            const Base::DateTime now = Base::DateTime::UtcNow();
            piggyBank = std::make_shared<PiggyBank>(type->Id, now, now.AddDays(3), type->MaxTaskValue / 2, false, type);
        }
    }
    // The bank and its type are tested before the product id is read. A missing bank, a bank
    // without a type and an unknown product id all end as a null pointer here, so the single test
    // below covers the three, together with a catalogue entry that holds null.
    const std::shared_ptr<Product>* product =
        piggyBank && piggyBank->Type ? Data().Products().Get(piggyBank->Type->ProductId) : nullptr;
    if (product == nullptr || *product == nullptr) {
        return "no piggy bank with its product";
    }
    window.Show(piggyBank, *product, false, true);
    return {};
}
template <>
std::string Open(HolidayEventWindow& window) {
    const auto& holiday = Data().HolidayEvent();
    if (!holiday) {
        return "no holiday event running";
    }
    window.Show(holiday, true);
    return {};
}
template <>
std::string Open(CustomizationPreviewWindow& window) {
    // The window borrows the ship renderer of the store page, so it can be shown only while a
    // StorePage object is found in the scene.
    auto* store = Engine::GameObject::FindObjectOfType<Menu::Store::StorePage>(true);
    std::shared_ptr<Product> product;
    for (const auto& [id, each] : Data().Products()) {
        // A null product is replaced by an empty list, so the loop body is skipped. The
        // conditional yields a temporary copy of the items, which the range-for keeps alive until
        // the loop ends.
        for (const auto& item : each ? each->ReceivedItems : Items{}) {
            if (item && item->Type() == E_ReceivedItemType::Skin) {
                product = each;
            }
        }
        // The inner loop runs on after a match, but it can only assign the same product again;
        // this break is what keeps the first matching product of the map.
        if (product) {
            break;
        }
    }
    if (!product || store == nullptr) {
        return "no skin product in the store";
    }
    window.Show(product, store->ShipRenderHandler(), true);
    return {};
}
template <>
std::string Open(StoreTransitWindow& window) {
    // The currency's name is filled into the localized message, so the text follows the name the
    // resources give it.
    const std::string currency = StuffTypeResources::GetNameWithGroup(E_StuffTypeId::HardCurrency);
    window.Show(Text("window_confirm_title"), Localization::Instance()->Get("window_not_enough_goto_store", currency),
                E_ProductGroup::HardCurrency, true);
    return {};
}
template <>
std::string Open(BattleSeasonInfoWindow& window) {
    const auto& info = Data().BattleSeasonInfo();
    if (!info) {
        return "no battle season";
    }
    window.Show(*info, Data().BattleSeasonPassProduct(), true);
    return {};
}
template <>
std::string Open(BattleSeasonSaleInfoWindow& window) {
    const auto& info = Data().BattleSeasonInfo();
    if (!info) {
        return "no battle season";
    }
    // The pass on sale is looked for in three places: the client's current sale, then the
    // catalogue group, then a copy of the ordinary season pass. The window is given up only when
    // all three are missing.
    std::shared_ptr<Product> product = Data().BattleSeasonPassSaleProduct()
                                           ? Data().BattleSeasonPassSaleProduct()
                                           : ProductOf(E_ProductGroup::BattleSeasonPassSale);
    if (!product && Data().BattleSeasonPassProduct()) {
        product = std::make_shared<Product>(*Data().BattleSeasonPassProduct());
    }
    if (!product) {
        return "no battle season pass";
    }
    // The window closes itself when the sale is over: a sale of a day, as the server announces one.
    const Base::DateTime now = Base::DateTime::UtcNow();
    if (product->EndDate <= now) {
        // The end date is moved on a copy, because the product may be shared with the client's
        // catalogue. A sale that ended yesterday is shown as ending 24 hours from now; one that
        // still runs is passed on with its own date.
        product = std::make_shared<Product>(*product);
        product->SetEndDate(now.AddDays(1));
    }
    window.Show(*info, product, true);
    return {};
}
template <>
std::string Open(BattleSeasonLastChanceWindow& window) {
    const auto& info = Data().BattleSeasonInfo();
    if (!info) {
        return "no battle season";
    }
    std::vector<std::shared_ptr<BattleSeasonReward>> rewards;
    for (const auto& [id, reward] : info->BattleSeasonRewards) {
        rewards.push_back(reward);
    }
    const auto& product = Data().BattleSeasonPassProduct();
    // The season pass is optional here: without it the id is 0 and Show receives the null product
    // as it is. The rewards are copied in the order of the season's map.
    const BattleSeasonLastChance lastChance(info->Id, rewards, product ? product->Id : 0, info->EndDate);
    window.Show(lastChance, product, true);
    return {};
}
template <>
std::string Open(BattleSeasonRewardsLevelBuyWindow& window) {
    const auto& product = Data().BattleSeasonRewarsLevelProduct();
    if (!product) {
        return "no level product";
    }
    window.Show(product, 5, true);
    return {};
}
template <>
std::string Open(BattleSeasonFinishWindow& window) {
    const auto& info = Data().BattleSeasonInfo();
    // No running season is needed: the id falls back to 1 and the other figures are fixed values
    // for the picture, so this window has no reason to give up.
    const BattleSeasonFinish finish(info ? info->Id : 1, 120, 0, 5, 2, SomeItems());
    window.Show(finish, true);
    return {};
}
template <>
std::string Open(BattleSeasonStartWindow& window) {
    const auto& info = Data().BattleSeasonInfo();
    if (!info) {
        return "no battle season";
    }
    window.Show(*info, Data().PremiumAvailable(), true);
    return {};
}
template <>
std::string Open(CaptchaWindow& window) {
    window.Show(Network::E_CaptchaAction::CreateMatch, true);
    return {};
}
template <>
std::string Open(RatingWindow&) {
    return "opened from the home page's rating button";
}
template <>
std::string Open(BattleEventRatingWindow& window) {
    const auto& event = Data().BattleEvent();
    if (!event) {
        return "no battle event";
    }
    window.Show(event->Id, true);
    return {};
}
template <>
std::string Open(PlayerInfoWindow& window) {
    window.Show(Data().GetPlayerInfo(), true);
    return {};
}
template <>
std::string Open(BattleEventRegistrationWindow& window) {
    const auto& event = Data().BattleEvent();
    if (!event) {
        return "no battle event";
    }
    window.Show(*event, true);
    return {};
}
template <>
std::string Open(BattleEventRegisteredWindow& window) {
    const auto& event = Data().BattleEvent();
    const auto& type = Data().BattleEventType();
    if (!event || !type) {
        return "no battle event";
    }
    window.Show(*event, *type, true);
    return {};
}
template <>
std::string Open(BattleEventInfoWindow& window) {
    const auto& type = Data().BattleEventType();
    if (!type) {
        return "no battle event";
    }
    window.Show(*type, true);
    return {};
}
template <>
std::string Open(BattleEventSelectBotWindow& window) {
    const auto& event = Data().BattleEvent();
    const auto& type = Data().BattleEventType();
    // The type is tested before its bot settings are read, and an empty list is refused because
    // the first bot's id is needed below.
    if (!event || !type || type->BotSettings.Empty()) {
        return "no battle event with bots";
    }
    const int firstBot = First(type->BotSettings)->Id;
    // The recommended bot is used when its id is positive, else the first bot takes its place: a
    // recommendation of 0 with a first bot of 7 passes 7 twice.
    window.Show(type->Id, firstBot, event->RecommendedBotId > 0 ? event->RecommendedBotId : firstBot,
                type->BotSettings, true);
    return {};
}
template <>
std::string Open(BattleEventFinishWindow& window) {
    const auto& event = Data().BattleEvent();
    const auto& type = Data().BattleEventType();
    if (!event || !type) {
        return "no battle event";
    }
    // The result is put together from the ids of the running event and its type, with a fixed
    // figure and the same sample items for both lists, so no finished event is needed.
    const BattleEventFinish finish(event->Id, type->Id, type->Category, type->Theme, 40, event->TeamId, {},
                                   SomeItems(), SomeItems());
    window.Show(finish, true);
    return {};
}
template <>
std::string Open(DebugWindow& window) {
    window.Show(true);
    return {};
}

// Makes one stop: skip a type already pictured, clear the screen, load the window, let its Open
// specialisation show it, wait until it stands still, take the picture and clear the screen again.
// Failures are recorded through Missed and return normally, so the round goes on with the next
// type.
template <class T>
void Visit(TourDriver& driver) {
    const std::string type = ShortTypeNameOf<T>();
    if (driver.visitedWindows.contains(type)) {
        return;
    }
    const std::string name = "window-" + type;
    WindowManager* manager = WindowManager::Existing();
    if (manager == nullptr) {
        driver.Missed(name, "no window manager");
        return;
    }
    // Windows left open by the stop before are removed first, so they are neither in the picture
    // nor in the way of the new window.
    driver.CloseAll();
    const Engine::Ref<T> window(manager->LoadWindow<T>());
    if (!window) {
        driver.Missed(name, "no template");
        return;
    }
    // Nothing of the game's own code stands behind a window opened here, so the tour itself
    // answers the close button; the driver closes windows through that button. The handler holds
    // its own copy of the Ref and tests it, since the window may be gone by the time of the click.
    window->SubscribeCloseButtonClicked([window] {
        if (window) {
            window->Hide(true);
        }
    });
    const std::string why = Open(*window);
    if (!why.empty()) {
        driver.Missed(name, why);
        // A window that was loaded but not shown would stay behind as an inactive object, so it is
        // destroyed here. One that is already active is left alone. The type is not marked as
        // visited on this path.
        if (window && !window->IsActive()) {
            Engine::Object::Destroy(window->GetGameObject());
        }
        return;
    }
    // Marked before the wait, so a window that opens but fails to settle also counts as visited
    // and is not opened a second time.
    driver.visitedWindows.insert(type);
    // The condition also ends the wait when the window has destroyed itself, as there is nothing
    // left to wait for. WaitFor then returns true, and the second test of `window` turns that case
    // into a missed stop instead of a picture without the window.
    if (!driver.WaitFor([&] { return !window || window->IsStopped(); }) || !window) {
        driver.Missed(name, "the window did not finish showing");
    } else {
        driver.Stop(name);
    }
    // Runs after a picture and after a failed wait alike, so a window that did not settle does not
    // cover the next stop.
    driver.CloseAll();
}

// The null tuple pointer carries the type list for deduction and is not dereferenced. The fold
// over the comma operator runs left to right, which gives the stops their registration order.
template <class... T>
void VisitAll(TourDriver& driver, std::tuple<T...>* /*types*/) {
    (Visit<T>(driver), ...);
}

// Uses the same deduction and the same left-to-right fold as VisitAll, so names and stops come in
// the same order.
template <class... T>
void NamesOf(std::vector<std::string>& names, std::tuple<T...>* /*types*/) {
    (names.push_back(ShortTypeNameOf<T>()), ...);
}

}  // namespace

// The order of these calls is the order of the pictures. All three share the driver's
// visitedWindows, so a type opened from one list is skipped if another list names it again.
void VisitWindows(TourDriver& driver) {
    VisitAll(driver, static_cast<UI::WindowTypes*>(nullptr));
    VisitAll(driver, static_cast<UI::DialogWindowTypes*>(nullptr));
    VisitAll(driver, static_cast<UI::ServiceWindowTypes*>(nullptr));
}

// Lists the types without opening anything, so it needs neither a driver nor a window manager.
// Nothing is filtered out: windows that the walk opens itself are included.
std::vector<std::string> RegisteredWindowTypes() {
    std::vector<std::string> names;
    NamesOf(names, static_cast<UI::WindowTypes*>(nullptr));
    NamesOf(names, static_cast<UI::DialogWindowTypes*>(nullptr));
    NamesOf(names, static_cast<UI::ServiceWindowTypes*>(nullptr));
    return names;
}

}  // namespace Ornavel::Core
