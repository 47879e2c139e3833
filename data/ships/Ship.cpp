/*
 * Computes a ship's level-dependent values and keeps its upgrade price and skins. The level comes
 * from the attached ShipInfo, or is 1 without one, and feeds the stat, seat, chance and price
 * rules. The price is the one such value that is stored, so SetShipInfo and SetLevel refresh it
 * through UpdatePriceUpgrade, while the others are worked out on request. A skin has to be in the
 * skin map before SetCurrSkin can select it.
 */
#include "data/ships/Ship.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Math.h"
#include "core/boot/Preferences.h"

namespace Ornavel {
namespace {

std::string RememberExtraKey(int typeId) {
    return Base::Format("ship_type_id_{0}_remember_stuff_type_id", typeId);
}

}  // namespace

Ship::Ship(std::shared_ptr<ShipType> shipType) : shipType_(std::move(shipType)) {
    if (!shipType_)
        throw std::invalid_argument("Ship needs its ship type");
    // Must follow the null check, since it reads shipType_. With no record attached the level is
    // 1, so a build count of 250 starts as an upgrade count of 25.
    UpdatePriceUpgrade();
}

std::shared_ptr<Stuff> Ship::PriceCreateExtra() const {
    const std::shared_ptr<Stuff>* line = shipType_->PriceFirstExtra.Get(shipType_->CreateExtraId);
    return line ? *line : nullptr;
}

const StuffMap& Ship::PriceExtra() const {
    // The limit itself belongs to the second map: level 14 still reads the first, level 15 the
    // second.
    return Level() < PRICE_FIRST_EXTRA_LEVEL_MAX ? shipType_->PriceFirstExtra : shipType_->PriceSecondExtra;
}

float Ship::ChanceUpgrade() const {
    // This is the level before the upgrade: going from 4 to 5 shows 1.0, going from 5 to 6 shows
    // 0.75.
    const int level = Level();
    if (level < 5)
        return 1.0f;
    if (level < 10)
        return 0.75f;
    if (level < 15)
        return 0.65f;
    if (level < 20)
        return 0.5f;
    if (level < 25)
        return 0.45f;
    return 0.35f;
}

E_StuffTypeId Ship::RememberExtraStuffTypeId() const {
    return static_cast<E_StuffTypeId>(Core::Preferences::Store().GetInt(RememberExtraKey(TypeId()), 0));
}

void Ship::SetRememberExtraStuffTypeId(E_StuffTypeId value) const {
    Core::Preferences::Store().SetInt(RememberExtraKey(TypeId()), static_cast<int>(value));
}

void Ship::SetShipInfo(std::shared_ptr<ShipInfo> shipInfo) {
    shipInfo_ = std::move(shipInfo);
    UpdatePriceUpgrade();
}

void Ship::SetLevel(int level) {
    if (!shipInfo_) {
        Base::Log::Warning(
            "Ship", Base::Format("SetLevel({0}) on ship type {1}, which is not built", level, TypeId()));
        return;
    }
    // The record is shared, so its other holders see the new level too. It must be written before
    // the price update, which reads it back through Level().
    shipInfo_->SetLevel(level);
    UpdatePriceUpgrade();
}

void Ship::UpdatePriceUpgrade() {
    const int level = Level();
    // Only kinds in the build price are written; a line of another kind, put in through
    // SetPriceUpgrade, stays as it was.
    for (const auto& [kind, stuff] : shipType_->PriceCreate) {
        if (stuff)
            priceUpgrade_.Set(kind, std::make_shared<Stuff>(kind, GetUpgradePrice(stuff->Count, level)));
    }
}

int Ship::GetHp(int level) const {
    // Rounding comes last, on the grown value: base 105 at level 10 gives about 117.6, hence 118.
    return Base::Math::RoundAwayFromZeroToInt(GetStat(static_cast<float>(shipType_->Hp), level));
}

int Ship::GetSeats(int level) const {
    int bonus = 0;
    // Tested from the highest step down, so the first match wins: level 12 adds 50. Levels above
    // 30 keep 150.
    if (level >= 30)
        bonus = 150;
    else if (level >= 25)
        bonus = 125;
    else if (level >= 20)
        bonus = 100;
    else if (level >= 15)
        bonus = 75;
    else if (level >= 10)
        bonus = 50;
    else if (level >= 5)
        bonus = 25;
    return shipType_->Seats + bonus;
}

float Ship::GetStat(float baseStat, int level) {
    // The formula would already add 0.3 % at level 1, so the base value has to be returned before
    // it.
    if (level < 2)
        return baseStat;
    const float levelValue = static_cast<float>(level);
    float t = levelValue * 0.001f;
    t = t + 0.002f;
    t = t * baseStat;
    t = t * levelValue;
    return t + baseStat;
}

int Ship::GetUpgradePrice(int basePrice, int level) {
    // The product is taken in 64 bits: a large count at a high level would overflow an int,
    // while every product that fits gives the same float as before.
    const auto product = static_cast<std::int64_t>(basePrice) * level;
    // Base 25 at level 3 gives 75, then 7.5, then 7. Small counts can reach zero: base 5 at level
    // 1 costs 0.
    const float price = static_cast<float>(product) * 0.1f;
    return Base::Math::FloorToInt(price);
}

bool Ship::IsSafeLevel(int level) {
    return std::find(SAFE_LEVELS.begin(), SAFE_LEVELS.end(), level) != SAFE_LEVELS.end();
}

void Ship::AddSkin(const std::shared_ptr<Skin>& skin) {
    if (skin)
        skins_.Set(skin->Id(), skin);
}

void Ship::RemoveSkin(const std::shared_ptr<Skin>& skin) {
    // Only the map entry goes; currSkin_ keeps pointing to the skin if it was the current one.
    if (skin)
        skins_.Remove(skin->Id());
}

void Ship::SetCurrSkin(const std::shared_ptr<Skin>& skin) {
    if (!skin) {
        Base::Log::Warning("Ship", "SetCurrSkin without a skin");
        return;
    }
    // Only the id is passed on, so the object stored in the map becomes current, even if the
    // caller holds another one with that id.
    SetCurrSkin(skin->Id());
}

void Ship::SetCurrSkin(int skinId) {
    const std::shared_ptr<Skin>* skin = skins_.Get(skinId);
    if (!skin) {
        Base::Log::Warning("Ship", "Does not contain a key " + std::to_string(skinId));
        return;
    }
    currSkin_ = *skin;
}

int Ship::ContainsNewSkinCount() const {
    int count = 0;
    for (const auto& [id, skin] : skins_) {
        if (skin && skin->IsNew())
            ++count;
    }
    return count;
}

std::string Ship::ToString() const {
    return Base::Format("Ship Key: {0}, IsCreated: {1}, Id: {2}, Level: {3}", TypeId(), IsCreated(), Id(),
                        Level());
}

}  // namespace Ornavel
