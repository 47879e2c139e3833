#pragma once
#include <memory>
#include <vector>

#include "base/OrderedMap.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/ShipType.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinType.h"
#include "data/stuff/Stuff.h"
#include "engine/scene/Event.h"

namespace Ornavel {

// Ships and skins of the data store: one ship per catalogue class, built or not, with its skins.
// The ships, upgrade and skins pages ask the server first; the operations here book what the
// server confirmed, with the values it returned.
class ShipsTopic {
public:
    using ShipTypeMap = Base::OrderedMap<int, std::shared_ptr<ShipType>>;
    using SkinTypeMap = Base::OrderedMap<int, std::shared_ptr<SkinType>>;
    using ShipMap = Base::OrderedMap<int, std::shared_ptr<Ship>>;

    static inline Engine::Event<std::shared_ptr<Ship>> onCurrentShipChanged;
    static inline Engine::Event<std::shared_ptr<Ship>> onSelectShipChanged;
    // The ship, the build price lines paid and the extra kind paid (empty and `None` for a
    // ship granted as a reward).
    static inline Engine::Event<std::shared_ptr<Ship>, const std::vector<std::shared_ptr<Stuff>>&,
                                E_StuffTypeId>
        onShipCreated;
    // As onShipCreated, and whether the level rose.
    static inline Engine::Event<std::shared_ptr<Ship>, const std::vector<std::shared_ptr<Stuff>>&,
                                E_StuffTypeId, bool>
        onShipUpgraded;
    static inline Engine::Event<std::shared_ptr<Skin>> onSkinApplied;
    // The skin and its sell price.
    static inline Engine::Event<std::shared_ptr<Skin>, const std::vector<std::shared_ptr<Stuff>>&>
        onSkinSelled;
    static inline Engine::Event<std::shared_ptr<Skin>> onNewSkinAdded;
    static inline Engine::Event<std::shared_ptr<Skin>> onNewSkinSelcted;

    const ShipTypeMap& ShipTypes() const { return shipTypes_; }
    const SkinTypeMap& SkinTypes() const { return skinTypes_; }
    // One ship per class of the ship catalogue, in catalogue order.
    const ShipMap& Ships() const { return ships_; }
    // The ship sailed into battle; null until start-up set it.
    const std::shared_ptr<Ship>& CurrShip() const { return currShip_; }
    // The class shown on the ships page, built or not; null until start-up set it.
    const std::shared_ptr<Ship>& SelectShip() const { return selectShip_; }
    // The class the server's catalogue lists last; null while there are no ships.
    std::shared_ptr<Ship> LastShip() const;

    void SetShipTypes(ShipTypeMap values);
    void SetSkinTypes(SkinTypeMap values);
    void SetShips(ShipMap values);

    // Whether the player may build the class: not built, experience level high enough, and
    // both the build lines and the draft line affordable. A class not in `Ships` gives false.
    bool CanCreateShip(int shipTypeId) const;
    bool CanCreateShip(const Ship& ship) const;
    // Whether the player may upgrade the built class: below the top level, every upgrade line
    // affordable and at least one extra line affordable on its own.
    bool CanUpgradeShip(int shipTypeId) const;
    bool CanUpgradeShip(const Ship& ship) const;

    // Books a ship the server built: attaches the record, adds and wears the issued skin, pays
    // the build lines and the draft line and raises onShipCreated.
    void CreateShip(const std::shared_ptr<ShipInfo>& shipInfo, const std::shared_ptr<Skin>& skin);
    // As CreateShip without any payment, for a ship granted as a reward; false when no ship of
    // the record's class is held.
    bool CreateShipFree(const std::shared_ptr<ShipInfo>& shipInfo, const std::shared_ptr<Skin>& skin);
    // Books an upgrade the server decided. The full price (the upgrade lines as they stand and
    // the chosen extra line of the level before) is paid whether the level rose or not, and the
    // ship takes `afterLevel` whatever it is; the event carries the counts that were paid.
    void UpgradeShip(int shipTypeId, E_StuffTypeId extraId, int afterLevel, int beforeLevel);
    // As UpgradeShip without any payment, for an upgrade granted as a reward; false when the
    // class is not held.
    bool UpgradeShipFree(int shipTypeId, int afterLevel, int beforeLevel);

    // Selects the ship with that instance id; an id no ship has is logged and changes nothing.
    void SetCurrShipWithId(int shipId);
    void SetCurrShipWithTypeId(int shipTypeId);
    void SetSelectShip(int shipTypeId);

    // The skin's class wears it; raises onSkinApplied.
    void ApplySkin(const std::shared_ptr<Skin>& skin);
    // Credits the sell price, removes the skin from its class and raises onSkinSelled after the
    // stuff events.
    void SellSkin(const std::shared_ptr<Skin>& skin);
    // Marks a rewarded skin new, adds it to its class and raises onNewSkinAdded; false (nothing
    // changed) when its class is not held.
    bool AddNewSkin(const std::shared_ptr<Skin>& skin);
    void SelectNewSkin(const std::shared_ptr<Skin>& skin);

protected:
    ShipsTopic() = default;
    ~ShipsTopic() = default;

private:
    // The ship of that class, or null with an error naming the operation.
    std::shared_ptr<Ship> FindShip(int shipTypeId, const char* operation) const;
    // Attaches the record and the skin the server issued with the ship.
    std::shared_ptr<Ship> BuildShip(const std::shared_ptr<ShipInfo>& shipInfo,
                                    const std::shared_ptr<Skin>& skin, const char* operation);

    ShipTypeMap shipTypes_;
    SkinTypeMap skinTypes_;
    ShipMap ships_;
    std::shared_ptr<Ship> currShip_;
    std::shared_ptr<Ship> selectShip_;
};

}  // namespace Ornavel
