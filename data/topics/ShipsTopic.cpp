/*
 * Keeps the player's ships and skins and books changes to them: an operation finds its ship by
 * type id, moves the stuff through the data store, changes the ship or skin, and raises its event
 * last, so listeners see the finished state. The Can checks weigh the player's level and stuff
 * against a ship's prices. The paying operations do not run those checks themselves, so a caller
 * has to settle beforehand that the purchase is allowed. SetShips has to fill the map first,
 * because ship lookups go through it.
 */
#include "data/topics/ShipsTopic.h"

#include <string>
#include <string_view>
#include <utility>

#include "base/Log.h"
#include "data/DataManager.h"

namespace Ornavel {
namespace {

constexpr std::string_view kLogPrefix = "DataManager";

DataManager& Store() {
    return *DataManager::Instance();
}

std::vector<std::shared_ptr<Stuff>> ToArray(const StuffMap& lines) {
    return lines.Values();
}

// The counts as they stand now: the ship rewrites its upgrade lines for the next level, and a
// booked payment must keep reporting what was paid.
std::vector<std::shared_ptr<Stuff>> CopyLines(const StuffMap& lines) {
    std::vector<std::shared_ptr<Stuff>> copies;
    copies.reserve(lines.Count());
    for (const auto& [kind, line] : lines) {
        // Null lines are dropped, so the result can hold fewer entries than the reserved count.
        if (line)
            copies.push_back(std::make_shared<Stuff>(line->StuffTypeId, line->Count));
    }
    return copies;
}

}  // namespace

std::shared_ptr<Ship> ShipsTopic::LastShip() const {
    const auto* last = ships_.Last();
    return last ? last->second : nullptr;
}

void ShipsTopic::SetShipTypes(ShipTypeMap values) {
    shipTypes_ = std::move(values);
}

void ShipsTopic::SetSkinTypes(SkinTypeMap values) {
    skinTypes_ = std::move(values);
}

// Replaces the map alone; the current and selected ships stay as they are until their own setters
// run.
void ShipsTopic::SetShips(ShipMap values) {
    ships_ = std::move(values);
}

// A type id missing from the map and one stored with a null ship are treated alike, so callers
// need a single null check.
std::shared_ptr<Ship> ShipsTopic::FindShip(int shipTypeId, const char* operation) const {
    if (const std::shared_ptr<Ship>* ship = ships_.Get(shipTypeId); ship && *ship)
        return *ship;
    Base::Log::Error(kLogPrefix, std::string(operation) + ": no ship of type " + std::to_string(shipTypeId));
    return nullptr;
}

bool ShipsTopic::CanCreateShip(int shipTypeId) const {
    const std::shared_ptr<Ship> ship = FindShip(shipTypeId, "CanCreateShip");
    return ship && CanCreateShip(*ship);
}

bool ShipsTopic::CanCreateShip(const Ship& ship) const {
    if (ship.IsCreated())
        return false;
    // Without user info the level cannot be judged, so the answer is no. A player exactly at the
    // minimum level passes: with a minimum of 5, level 4 fails and level 5 goes on to the price
    // checks.
    const std::shared_ptr<Ornavel::UserInfo>& userInfo = Store().UserInfo();
    if (!userInfo || userInfo->Level < ship.MinUserLevel())
        return false;
    if (!Store().EnoughStuffs(ToArray(ship.PriceCreate()), 1))
        return false;
    // A ship that has no extra line cannot be built through this check: null gives false, not a
    // free pass.
    const std::shared_ptr<Stuff> extra = ship.PriceCreateExtra();
    return extra && Store().EnoughStuff(*extra, 1);
}

bool ShipsTopic::CanUpgradeShip(int shipTypeId) const {
    const std::shared_ptr<Ship> ship = FindShip(shipTypeId, "CanUpgradeShip");
    return ship && CanUpgradeShip(*ship);
}

bool ShipsTopic::CanUpgradeShip(const Ship& ship) const {
    if (!ship.IsCreated() || ship.Level() >= Ship::LEVEL_MAX)
        return false;
    if (!Store().EnoughStuffs(ToArray(ship.PriceUpgrade()), 1))
        return false;
    // The extra lines are alternatives, each tested alone, and the first affordable one is enough.
    // A ship with no extra lines therefore ends in false.
    for (const auto& [kind, line] : ship.PriceExtra()) {
        if (line && Store().EnoughStuff(*line, 1))
            return true;
    }
    return false;
}

// Shared first half of CreateShip and CreateShipFree. Null means no ship was touched, so both
// callers can leave before any payment or event.
std::shared_ptr<Ship> ShipsTopic::BuildShip(const std::shared_ptr<ShipInfo>& shipInfo,
                                            const std::shared_ptr<Skin>& skin, const char* operation) {
    if (!shipInfo) {
        Base::Log::Error(kLogPrefix, std::string(operation) + " without a ship record");
        return nullptr;
    }
    std::shared_ptr<Ship> ship = FindShip(shipInfo->TypeId, operation);
    if (!ship)
        return nullptr;
    ship->SetShipInfo(shipInfo);
    // The skin is optional; without one the ship keeps whatever it wears. Adding comes before
    // wearing, so the worn skin is already among the ship's own.
    if (skin) {
        ship->AddSkin(skin);
        ship->SetCurrSkin(skin);
    }
    return ship;
}

void ShipsTopic::CreateShip(const std::shared_ptr<ShipInfo>& shipInfo, const std::shared_ptr<Skin>& skin) {
    const std::shared_ptr<Ship> ship = BuildShip(shipInfo, skin, "CreateShip");
    if (!ship)
        return;
    // No copy as in UpgradeShip: nothing here sets a level between the payment and the event.
    const std::vector<std::shared_ptr<Stuff>> price = ToArray(ship->PriceCreate());
    Store().SubtractStuffs(price, 1);
    const std::shared_ptr<Stuff> extra = ship->PriceCreateExtra();
    if (extra)
        Store().SubtractStuff(*extra, 1);
    onShipCreated.Raise(ship, price, extra ? extra->StuffTypeId : E_StuffTypeId::None);
}

bool ShipsTopic::CreateShipFree(const std::shared_ptr<ShipInfo>& shipInfo,
                                const std::shared_ptr<Skin>& skin) {
    const std::shared_ptr<Ship> ship = BuildShip(shipInfo, skin, "CreateShipFree");
    if (!ship)
        return false;
    onShipCreated.Raise(ship, {}, E_StuffTypeId::None);
    return true;
}

void ShipsTopic::UpgradeShip(int shipTypeId, E_StuffTypeId extraId, int afterLevel, int beforeLevel) {
    const std::shared_ptr<Ship> ship = FindShip(shipTypeId, "UpgradeShip");
    if (!ship)
        return;
    // Both this copy and the extra line below must be read before SetLevel, which moves the ship
    // to the next level's prices. An extra kind without a line is only logged, and the level is
    // still booked.
    const std::vector<std::shared_ptr<Stuff>> price = CopyLines(ship->PriceUpgrade());
    Store().SubtractStuffs(price, 1);
    if (const std::shared_ptr<Stuff>* extra = ship->PriceExtra().Get(extraId); extra && *extra)
        Store().SubtractStuff(**extra, 1);
    else
        Base::Log::Error(kLogPrefix, "UpgradeShip: no extra line " + ToString(extraId) + " at this level");
    ship->SetLevel(afterLevel);
    // The flag tells a raise from a failed attempt: 3 to 4 gives true, 3 to 3 gives false although
    // the price was paid.
    onShipUpgraded.Raise(ship, price, extraId, beforeLevel < afterLevel);
}

bool ShipsTopic::UpgradeShipFree(int shipTypeId, int afterLevel, int beforeLevel) {
    const std::shared_ptr<Ship> ship = FindShip(shipTypeId, "UpgradeShipFree");
    if (!ship)
        return false;
    ship->SetLevel(afterLevel);
    onShipUpgraded.Raise(ship, {}, E_StuffTypeId::None, beforeLevel < afterLevel);
    return true;
}

void ShipsTopic::SetCurrShipWithId(int shipId) {
    for (const auto& [typeId, ship] : ships_) {
        // The map is keyed by type id, so an instance id needs a scan. Unbuilt ships are passed
        // over before their id is read. Returning straight after the switch also keeps the loop
        // from going on over the map once listeners have run.
        if (ship && ship->IsCreated() && ship->Id() == shipId) {
            SetCurrShipWithTypeId(typeId);
            return;
        }
    }
    Base::Log::Error(kLogPrefix, "No ship with ID: " + std::to_string(shipId));
}

void ShipsTopic::SetCurrShipWithTypeId(int shipTypeId) {
    const std::shared_ptr<Ship> ship = FindShip(shipTypeId, "SetCurrShipWithTypeId");
    if (!ship)
        return;
    // There is no test for an unchanged ship, so choosing the current one again still raises the
    // event.
    currShip_ = ship;
    onCurrentShipChanged.Raise(currShip_);
}

void ShipsTopic::SetSelectShip(int shipTypeId) {
    const std::shared_ptr<Ship> ship = FindShip(shipTypeId, "SetSelectShip");
    if (!ship)
        return;
    selectShip_ = ship;
    onSelectShipChanged.Raise(selectShip_);
}

void ShipsTopic::ApplySkin(const std::shared_ptr<Skin>& skin) {
    if (!skin)
        return;
    // The ship comes from the skin's own type id. A null skin is ignored silently, an unknown type
    // is logged.
    const std::shared_ptr<Ship> ship = FindShip(skin->ShipTypeId(), "ApplySkin");
    if (!ship)
        return;
    ship->SetCurrSkin(skin);
    onSkinApplied.Raise(skin);
}

void ShipsTopic::SellSkin(const std::shared_ptr<Skin>& skin) {
    if (!skin)
        return;
    const std::shared_ptr<Ship> ship = FindShip(skin->ShipTypeId(), "SellSkin");
    if (!ship)
        return;
    // Credited only once the ship is found, so a skin of an unheld type pays nothing.
    Store().AddStuffs(skin->PriceSell(), 1);
    ship->RemoveSkin(skin);
    onSkinSelled.Raise(skin, skin->PriceSell());
}

bool ShipsTopic::AddNewSkin(const std::shared_ptr<Skin>& skin) {
    if (!skin)
        return false;
    const std::shared_ptr<Ship> ship = FindShip(skin->ShipTypeId(), "AddNewSkin");
    if (!ship)
        return false;
    // Marked before the skin is added and announced, so listeners already see it as new.
    skin->SetIsNew(true);
    ship->AddSkin(skin);
    onNewSkinAdded.Raise(skin);
    return true;
}

void ShipsTopic::SelectNewSkin(const std::shared_ptr<Skin>& skin) {
    if (!skin)
        return;
    // The mark lives on the skin itself, so no ship lookup is needed.
    skin->SetIsNew(false);
    onNewSkinSelcted.Raise(skin);
}

}  // namespace Ornavel
