/*
 * Reads and writes an owned skin's "new" mark and describes the skin as text. The mark is kept in
 * the preference store and not in the object, so IsNew asks the store at each call, and ToString
 * does so too.
 */
#include "data/ships/Skin.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "base/Format.h"
#include "core/boot/Preferences.h"
#include "core/SystemExtensions.h"
#include "data/topics/DataPreferenceKeys.h"

namespace Ornavel {
namespace {

std::string IsNewKey(int id) {
    return DataPreferenceKeys::SkinIsNew(id);
}

}  // namespace

Skin::Skin(int id, std::shared_ptr<SkinType> skinType, std::vector<E_SkinPropertyType> propertyTypes)
    : skinType_(std::move(skinType)), id_(id), propertyTypes_(std::move(propertyTypes)) {
    // Tests the member because the move above has already emptied the parameter.
    if (!skinType_)
        throw std::invalid_argument("Skin needs its skin type");
}

bool Skin::IsNew() const {
    return Core::Preferences::Store().GetBool(IsNewKey(id_));
}

// Can be const because it changes the preference store and no field of the skin.
void Skin::SetIsNew(bool value) const {
    Core::Preferences::Store().SetBool(IsNewKey(id_), value);
}

std::string Skin::ToString() const {
    return Base::Format("[Skin] Id: {0}, Rarity: {1}, TypeId: {2}, ShipTypeId: {3}, PriceSell: {4}, ", id_,
                        Ornavel::ToString(Rarity()), TypeId(), ShipTypeId(), PriceSell().size()) +
           "PropertyTypes: " + Core::SystemExtensions::ArrayToString(propertyTypes_) +
           Base::Format(", IsNew: {0}", IsNew());
}

}  // namespace Ornavel
