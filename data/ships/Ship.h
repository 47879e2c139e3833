#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "base/OrderedMap.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/ShipType.h"
#include "data/ships/Skin.h"
#include "data/stuff/Stuff.h"

namespace Ornavel {

// The client's working object for one ship class: exactly one per class, whether the player owns
// it or not. An owned ship has its `ShipInfo` attached. Every level-dependent value (hit points,
// modifiers, dodge, seats, upgrade price, displayed chance) is computed here from the type's
// level-1 values; the server alone decides building and upgrades, and the data store mirrors its
// answers into this object.
//
// The type, the owned-ship record and the skins are shared with the data store; the upgrade
// price lines and the two maps belong to the ship.
class Ship {
public:
    using SkinMap = Base::OrderedMap<int, std::shared_ptr<Skin>>;

    static constexpr int LEVEL_MAX = 30;
    static constexpr int PRICE_FIRST_EXTRA_LEVEL_MAX = 15;
    static constexpr int PRICE_SECOND_EXTRA_LEVEL_MAX = 30;
    static constexpr std::array<int, 7> SAFE_LEVELS{1, 5, 10, 15, 20, 25, 30};

    // `shipType` must not be null. The upgrade price starts as a copy of the build price,
    // computed for level 1.
    explicit Ship(std::shared_ptr<ShipType> shipType);

    int TypeId() const { return shipType_->Id; }
    bool IsCreated() const { return shipInfo_ != nullptr; }
    // 0 while the class is not built.
    int Id() const { return shipInfo_ ? shipInfo_->Id : 0; }
    // 1 while the class is not built.
    int Level() const { return shipInfo_ ? shipInfo_->Level : 1; }
    int MinUserLevel() const { return shipType_->MinUserLevel; }
    int DefaultSkinTypeId() const { return shipType_->DefaultSkinTypeId; }

    const StuffMap& PriceCreate() const { return shipType_->PriceCreate; }
    const StuffMap& PriceFirstExtra() const { return shipType_->PriceFirstExtra; }
    const StuffMap& PriceSecondExtra() const { return shipType_->PriceSecondExtra; }
    // The draft line paid besides the build price; null when the type's drafts lack its
    // `CreateExtraId`, which the server's catalogue never sends.
    std::shared_ptr<Stuff> PriceCreateExtra() const;
    // The extra lines the next upgrade chooses from: drafts below level 15, folios from 15 on.
    const StuffMap& PriceExtra() const;

    int Hp() const { return GetHp(Level()); }
    float AttackModifier() const { return GetAttackModifier(Level()); }
    float DefenseModifier() const { return GetDefenseModifier(Level()); }
    float Dodge() const { return GetDodge(Level()); }
    int Seats() const { return GetSeats(Level()); }
    // The success chance shown for the next upgrade; the server decides the outcome.
    float ChanceUpgrade() const;

    // The extra-line kind the player chose to remember for this class, kept in the preference
    // store; None when nothing is stored.
    E_StuffTypeId RememberExtraStuffTypeId() const;
    void SetRememberExtraStuffTypeId(E_StuffTypeId value) const;

    const StuffMap& PriceUpgrade() const { return priceUpgrade_; }
    void SetPriceUpgrade(StuffMap priceUpgrade) { priceUpgrade_ = std::move(priceUpgrade); }
    // Null until a skin is set.
    const std::shared_ptr<Skin>& CurrSkin() const { return currSkin_; }
    const SkinMap& Skins() const { return skins_; }
    void SetSkins(SkinMap skins) { skins_ = std::move(skins); }

    // Attaches the owned-ship record (null detaches it) and recomputes the upgrade price.
    void SetShipInfo(std::shared_ptr<ShipInfo> shipInfo);
    // Changes the owned ship's level and recomputes the upgrade price. A ship that is not built
    // has no level to change: the call is ignored with a warning.
    void SetLevel(int level);
    // Writes every upgrade line anew for the current level. Lines handed out before keep their
    // counts, so a price taken for a payment still shows what was paid after the level changed.
    void UpdatePriceUpgrade();

    // The level laws for any level; levels below 2 give the level-1 values.
    int GetHp(int level) const;
    float GetAttackModifier(int level) const { return GetStat(shipType_->AttackModifier, level); }
    float GetDefenseModifier(int level) const { return GetStat(shipType_->DefenseModifier, level); }
    float GetDodge(int level) const { return GetStat(shipType_->Dodge, level); }
    int GetSeats(int level) const;
    int GetHpWithUserLevel(int userLevel) const { return GetHp(Level()) + userLevel; }
    int GetHpWithUserLevel(int userLevel, int level) const { return GetHp(level) + userLevel; }
    int GetSeatsWithUserLevel(int userLevel) const { return GetSeats(Level()) + userLevel; }
    int GetSeatsWithUserLevel(int userLevel, int level) const { return GetSeats(level) + userLevel; }

    // The growth law: base + (0.001 * level + 0.002) * base * level, in single precision and in
    // exactly that order. Another order or precision moves results across rounding boundaries
    // (base hit points 52449 give 65824 at level 15 this way, 65823 in double precision).
    static float GetStat(float baseStat, int level);
    // The upgrade from `level` costs `level` tenths of the build count, rounded down.
    static int GetUpgradePrice(int basePrice, int level);

    bool IsSafeLevel() const { return IsSafeLevel(Level()); }
    static bool IsSafeLevel(int level);

    // Adds or replaces the skin under its instance id; a null skin is ignored.
    void AddSkin(const std::shared_ptr<Skin>& skin);
    void RemoveSkin(const std::shared_ptr<Skin>& skin);
    // The ship takes the skin of that instance id from `Skins`; an id that is not there leaves
    // the current skin as it was, with a warning.
    void SetCurrSkin(const std::shared_ptr<Skin>& skin);
    void SetCurrSkin(int skinId);
    // The number of skins of this class whose "new" mark is set, for badges.
    int ContainsNewSkinCount() const;

    // "Ship Key: {0}, IsCreated: {1}, Id: {2}, Level: {3}".
    std::string ToString() const;

private:
    std::shared_ptr<ShipType> shipType_;
    std::shared_ptr<ShipInfo> shipInfo_;
    StuffMap priceUpgrade_;
    std::shared_ptr<Skin> currSkin_;
    SkinMap skins_;
};

}  // namespace Ornavel
