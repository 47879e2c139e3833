#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ships/E_SkinPropertyType.h"
#include "data/ships/SkinType.h"

namespace Ornavel {

// A skin the player owns: an instance issued by the server, of a catalogue type shared with the
// data store, with the bonus properties the server chose for this instance.
class Skin {
public:
    // `skinType` must not be null: every read of the type's members goes through it.
    Skin(int id, std::shared_ptr<SkinType> skinType, std::vector<E_SkinPropertyType> propertyTypes);

    int Id() const { return id_; }
    void SetId(int id) { id_ = id; }
    const std::vector<E_SkinPropertyType>& PropertyTypes() const { return propertyTypes_; }
    void SetPropertyTypes(std::vector<E_SkinPropertyType> propertyTypes) {
        propertyTypes_ = std::move(propertyTypes);
    }

    int TypeId() const { return skinType_->Id; }
    E_SkinRarity Rarity() const { return skinType_->Rarity; }
    int ShipTypeId() const { return skinType_->ShipTypeId; }
    const std::vector<std::shared_ptr<Stuff>>& PriceSell() const { return skinType_->PriceSell; }
    bool CanSell() const { return !skinType_->PriceSell.empty(); }

    // The "new" badge mark lives in the preference store under the instance id, so it survives
    // restarts and belongs to this skin, not to its type.
    bool IsNew() const;
    void SetIsNew(bool value) const;

    // "[Skin] Id: {0}, Rarity: {1}, TypeId: {2}, ShipTypeId: {3}, PriceSell: {4}, PropertyTypes: {5},
    // IsNew: {6}", {4} being the number of sell lines.
    std::string ToString() const;

private:
    std::shared_ptr<SkinType> skinType_;
    int id_;
    std::vector<E_SkinPropertyType> propertyTypes_;
};

}  // namespace Ornavel
