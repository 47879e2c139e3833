/*
 * Reads and writes the badge mark through the preference store on each call, and prints an amount
 * together with that mark.
 */
#include "data/stuff/Stuff.h"

#include "base/Format.h"
#include "core/boot/Preferences.h"
#include "data/topics/DataPreferenceKeys.h"

namespace Ornavel {
namespace {

std::string IsNewKey(E_StuffTypeId id) {
    return DataPreferenceKeys::StuffIsNew(static_cast<int>(id));
}

}  // namespace

bool Stuff::IsNew() const {
    return Core::Preferences::Store().GetBool(IsNewKey(StuffTypeId));
}

// Can be const because only the preference store changes, never the struct itself.
void Stuff::SetIsNew(bool value) const {
    Core::Preferences::Store().SetBool(IsNewKey(StuffTypeId), value);
}

std::string Stuff::ToString() const {
    return Base::Format("[Stuff] StuffTypeId: {0}, Count: {1}, IsNew: {2}", Ornavel::ToString(StuffTypeId),
                        Count, IsNew());
}

}  // namespace Ornavel
