/*
 * Guards an owned location's type against null and keeps its new mark in the preference store
 * under the location's id.
 */
#include "data/cosmetics/Location.h"

#include <stdexcept>

#include "base/Format.h"
#include "core/boot/Preferences.h"
#include "data/topics/DataPreferenceKeys.h"

namespace Ornavel {
namespace {

std::string IsNewKey(int id) {
    return DataPreferenceKeys::LocationIsNew(id);
}

}  // namespace

Location::Location(int id, std::shared_ptr<LocationType> type) : id_(id), type_(std::move(type)) {
    // Tests the member, as the parameter is empty after the move.
    if (!type_)
        throw std::invalid_argument("Location needs its location type");
}

void Location::SetType(std::shared_ptr<LocationType> type) {
    // Throwing before the assignment leaves the location with its former type.
    if (!type)
        throw std::invalid_argument("Location needs its location type");
    type_ = std::move(type);
}

bool Location::IsNew() const {
    return Core::Preferences::Store().GetBool(IsNewKey(id_));
}

void Location::SetIsNew(bool value) const {
    // Writes under the current id; a mark stored under an earlier id is not moved along by SetId.
    Core::Preferences::Store().SetBool(IsNewKey(id_), value);
}

std::string Location::ToString() const {
    // The type has no text of its own; its record name stands for it.
    return Base::Format("[Location] Id: {0}, Type: {1}, IsNew: {2}", id_, std::string("LocationType"),
                        IsNew());
}

}  // namespace Ornavel
